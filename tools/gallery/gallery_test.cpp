// Renders the gallery at scale 1 and 2 into the build tree (build/gallery)
// for review, and checks that what it shows really came from the skins.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>

#include "app/language_loader.h"
#include "tools/gallery/gallery_dlg.h"
#include "tools/gallery/gallery_focus.h"
#include "tools/gallery/gallery_macro_dlg.h"
#include "tools/gallery/gallery_render.h"
#include "ui/focus_mark.h"

namespace vantor {
namespace {

const GalleryShot* Find(const std::vector<GalleryShot>& shots, const QString& name) {
    for (const GalleryShot& s : shots)
        if (s.name == name)
            return &s;
    return nullptr;
}

// The offscreen run writes into the gallery folder, a run on a real window
// system into a subfolder named after it, so two runs never share files.
QString ShotFolder() {
    const QString platform = QGuiApplication::platformName();
    QString folder = QStringLiteral(VANTOR_GALLERY_DIR);
    if (platform != QLatin1String("offscreen"))
        folder += QLatin1Char('/') + platform;
    return folder;
}

bool Bluish(QRgb c) {
    return qBlue(c) > qRed(c) + 60;
}

// The built program's folder and language at `scale`.
bool LoadBuiltProgram(int scale, UiState& ui, LanguageTable& language) {
    ui.scale = scale;
    ui.appFolder = QStringLiteral(VANTOR_APP_FOLDER);
    UiFont font;
    if (!LoadLanguage({std::filesystem::path(VANTOR_APP_FOLDER) / "config"}, scale, language, font))
        return false;
    ui.font = font;
    return true;
}

TEST(Gallery, RendersAtScaleOneAndTwoFromTheGeneratedSkins) {
    for (int scale = 1; scale <= 2; ++scale) {
        UiState ui;
        LanguageTable language;
        ASSERT_TRUE(LoadBuiltProgram(scale, ui, language));

        const std::vector<GalleryShot> shots = RenderGallery(ui, language);
        ASSERT_TRUE(SaveShots(shots, ShotFolder()));
        const QString suffix = QStringLiteral("@%1x.png").arg(scale);
        const GalleryShot* window = Find(shots, QStringLiteral("gallery") + suffix);
        const GalleryShot* popups = Find(shots, QStringLiteral("gallery_popups") + suffix);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(popups, nullptr);
        const QImage& w = window->image;
        ASSERT_EQ(w.size(), QSize(1127 * scale, 740 * scale));

        // The main frame resource: the accent mark of the brand in the title bar.
        EXPECT_TRUE(Bluish(w.pixel(38 * scale, 11 * scale))) << "scale " << scale;
        // The mouse picture in the middle: its accent palm mark.
        EXPECT_TRUE(Bluish(w.pixel(556 * scale, 465 * scale))) << "scale " << scale;
        // The hovered profiles button wears the accent; the reset button beside it not.
        EXPECT_TRUE(Bluish(w.pixel(965 * scale, 710 * scale))) << "scale " << scale;
        EXPECT_FALSE(Bluish(w.pixel(885 * scale, 710 * scale))) << "scale " << scale;
        // The popups cover part of the window.
        EXPECT_NE(popups->image, w);
        // The function menus: the multimedia one's second row wears the hover
        // accent (beside its text) where the window below has none.
        const GalleryShot* menus = Find(shots, QStringLiteral("gallery_menus") + suffix);
        ASSERT_NE(menus, nullptr);
        const QPoint row2((CGalleryDlg::kMenuLeft + 6) * scale,
                          (CGalleryDlg::kMenuTop + 1 + 22 + 11) * scale);
        EXPECT_TRUE(Bluish(menus->image.pixel(row2))) << "scale " << scale;
        EXPECT_FALSE(Bluish(w.pixel(row2))) << "scale " << scale;
        EXPECT_TRUE(QDir(ShotFolder()).exists(window->name));

        // The macro manager's lists show the sample library: the selected
        // macro and the selected action wear the selection colour at their
        // right ends, the rows below them not.
        const GalleryShot* manager = Find(shots, QStringLiteral("macro_manager") + suffix);
        const GalleryShot* managerPopups =
            Find(shots, QStringLiteral("macro_manager_popups") + suffix);
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(managerPopups, nullptr);
        const QImage& m = manager->image;
        ASSERT_EQ(m.size(), QSize(528 * scale, 365 * scale));
        const QColor selection(53, 160, 222);
        const QColor rows(75, 75, 75);
        EXPECT_EQ(QColor(m.pixel(166 * scale, 116 * scale)), selection) << "scale " << scale;
        EXPECT_EQ(QColor(m.pixel(166 * scale, 136 * scale)), rows) << "scale " << scale;
        const int action = 58 + 20 * CGalleryMacroDlg::kSelectedAction + 10;
        EXPECT_EQ(QColor(m.pixel(346 * scale, action * scale)), selection) << "scale " << scale;
        EXPECT_EQ(QColor(m.pixel(346 * scale, (action + 20) * scale)), rows) << "scale " << scale;
        // The insert-action list reaches below the window, as on a desktop.
        EXPECT_GT(managerPopups->image.height(), m.height()) << "scale " << scale;
    }
}

// Every kind of control that takes the focus shows the mark inside its own
// rectangle, at both scales, and nothing else of the window changes.
TEST(Gallery, TheFocusMarkShowsOnEveryKindAndMovesNothing) {
    for (int scale = 1; scale <= 2; ++scale) {
        UiState ui;
        LanguageTable language;
        ASSERT_TRUE(LoadBuiltProgram(scale, ui, language));
        CGalleryDlg gallery(ui, language);
        gallery.Create();
        CGalleryMacroDlg macros(ui, language);
        macros.Create();
        std::vector<FocusTile> tiles = FocusTiles(gallery);
        for (FocusTile& t : FocusTiles(macros))
            tiles.push_back(std::move(t));
        EXPECT_GE(tiles.size(), 10u) << "scale " << scale;
        const QRgb mark = ToQColor(kFocusMarkColour).rgb();
        for (const FocusTile& t : tiles) {
            int outside = 0;
            for (int y = 0; y < t.plain.height(); ++y)
                for (int x = 0; x < t.plain.width(); ++x)
                    if (t.plain.pixel(x, y) != t.marked.pixel(x, y) &&
                        !FocusMarkBounds(Rect::fromQRect(t.control), scale)
                             .toQRect()
                             .contains(x, y))
                        ++outside;
            EXPECT_EQ(outside, 0) << t.kind.toStdString() << " scale " << scale;
            const QRect line = FocusMarkLine(Rect::fromQRect(t.control), scale).toQRect();
            EXPECT_EQ(t.marked.pixel(line.topLeft()), mark) << t.kind.toStdString();
            EXPECT_EQ(t.marked.pixel(line.topLeft() + QPoint(scale - 1, scale - 1)), mark)
                << t.kind.toStdString() << ": the line is " << scale << " pixels wide";
        }
        macros.close();
    }
}

}  // namespace
}  // namespace vantor
