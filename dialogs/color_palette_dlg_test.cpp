// The colour palette with real clicks: a click takes the colour the window
// shows under the pointer, the areas' background and everything outside the
// areas change nothing, Enter confirms and Escape does not.
#include "dialogs/color_palette_dlg.h"

#include <gtest/gtest.h>

#include "dialogs/dialog_test_support.h"
#include "ui/static_controls.h"

namespace vantor {
namespace {

using test::Key;
using test::RunModal;

constexpr Colour kStart = makeColour(1, 2, 3);

class ColourPaletteDialog : public test::DialogFixture {
protected:
    static QStringList Components(const CDlgBase& dlg) {
        QStringList out;
        for (int id : {2011, 2012, 2013}) {
            auto* t = dynamic_cast<CStaticText*>(dlg.GetControl(id));
            out << (t != nullptr ? t->Caption() : QStringLiteral("<none>"));
        }
        return out;
    }
    // The palette picture's own pixel at a layout point.
    Colour PicturePixel(int x, int y) const {
        QImage picture;
        EXPECT_TRUE(LoadBitmapResource(ui.resources, CColorPaletteDlg::kPaletteResource, picture,
                                       nullptr, 1));
        return FromQColor(QColor(picture.pixel(x, y)));
    }
};

TEST_F(ColourPaletteDialog, AClickTakesTheColourUnderThePointerAndTheBackgroundNothing) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        ui.scale = scale;
        CColorPaletteDlg dlg(ui, language, kStart);
        int moves = 0;
        dlg.SetSystemMoveHook([&] { ++moves; });
        const auto at = [&](int x, int y) { return QPoint(x * scale, y * scale); };
        const int result = RunModal(dlg, [&] {
            EXPECT_EQ(Components(dlg), (QStringList{"1", "2", "3"}));
            // The first preset swatch of the right area.
            test::Click(&dlg, at(255, 46));
            EXPECT_EQ(dlg.ChosenColour(), makeColour(255, 0, 0));
            EXPECT_EQ(dlg.ChosenColour(), PicturePixel(255, 46));
            EXPECT_EQ(Components(dlg), (QStringList{"255", "0", "0"}));
            EXPECT_EQ(moves, 0) << "a click that picks does not move the window";

            // The gap between swatches is the areas' background.
            ASSERT_EQ(PicturePixel(246, 30), CColorPaletteDlg::kAreaBackground);
            test::Click(&dlg, at(246, 30));
            EXPECT_EQ(dlg.ChosenColour(), makeColour(255, 0, 0));
            EXPECT_EQ(moves, 1) << "a press on nothing drags the window";
            // Outside both areas: the window's frame.
            test::Click(&dlg, at(300, 220));
            EXPECT_EQ(dlg.ChosenColour(), makeColour(255, 0, 0));

            // A grey of the left area's bottom row.
            test::Click(&dlg, at(60, 250));
            EXPECT_EQ(dlg.ChosenColour(), PicturePixel(60, 250));
            EXPECT_EQ(redOf(dlg.ChosenColour()), greenOf(dlg.ChosenColour()));
            EXPECT_NE(dlg.ChosenColour(), makeColour(255, 0, 0));
            test::ClickControl(dlg, CDlgBase::kConfirmId);
        });
        EXPECT_EQ(result, kIdOk);
        EXPECT_EQ(dlg.ChosenColour(), PicturePixel(60, 250));
    }
}

TEST_F(ColourPaletteDialog, EnterConfirmsEscapeAndTheCrossCancel) {
    CColorPaletteDlg keep(ui, language, kStart);
    EXPECT_EQ(RunModal(keep, [&] { Key(keep, Qt::Key_Return); }), kIdOk);
    EXPECT_EQ(keep.ChosenColour(), kStart) << "confirming without a click keeps the colour";

    CColorPaletteDlg escape(ui, language, kStart);
    EXPECT_EQ(RunModal(escape,
                       [&] {
                           test::Click(&escape, {60, 250});
                           Key(escape, Qt::Key_Escape);
                       }),
              kIdCancel);

    CColorPaletteDlg cross(ui, language, kStart);
    EXPECT_EQ(RunModal(cross,
                       [&] {
                           test::Click(&cross, {255, 46});
                           test::ClickControl(cross, CDlgBase::kCloseId);
                       }),
              kIdCancel);
}

}  // namespace
}  // namespace vantor
