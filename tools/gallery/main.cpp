// vantor-gallery: every control and popup of the skinned toolkit on the
// generated skins. Without arguments it shows the gallery window; with
// --render FOLDER it writes the gallery at scale 1 and 2 as PNG files.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <string_view>

#include "app/language_loader.h"
#include "app/ui_font.h"
#include "platform/screen_scale.h"
#include "platform/start_platform.h"
#include "tools/gallery/gallery_dlg.h"
#include "tools/gallery/gallery_macro_dlg.h"
#include "tools/gallery/gallery_render.h"
#include "ui/wnd_popup.h"

namespace {

void ApplyLanguage(vantor::UiState& ui, vantor::LanguageTable& language) {
    const std::filesystem::path config =
        std::filesystem::path(ui.appFolder.toStdString()) / "config";
    vantor::UiFont font;
    vantor::LoadLanguage({config}, ui.scale, language, font);
    ui.font = font;
}

}  // namespace

int main(int argc, char** argv) {
    // Rendering to files needs no screen: without one it works offscreen.
    bool rendering = false;
    for (int i = 1; i < argc; ++i)
        rendering = rendering || std::string_view(argv[i]) == "--render";
    vantor::QtPlatformStart platform("vantor-gallery", rendering ? "offscreen" : "");
    if (!platform.CanStart())
        return vantor::kNoDisplayExitCode;
    QApplication app(argc, argv);
    platform.Started();
    const QStringList args = QCoreApplication::arguments();
    vantor::UiState ui;
    ui.appFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    vantor::LanguageTable language;

    const qsizetype render = args.indexOf(QStringLiteral("--render"));
    if (render >= 0) {
        if (render + 1 >= args.size()) {
            std::fprintf(stderr, "usage: vantor-gallery [--render FOLDER]\n");
            return 2;
        }
        for (int scale = 1; scale <= 2; ++scale) {
            ui.scale = scale;
            ApplyLanguage(ui, language);
            if (!vantor::SaveShots(vantor::RenderGallery(ui, language), args[render + 1]))
                return 1;
        }
        return 0;
    }

    ui.scale = vantor::LayoutScaleForPrimaryScreen();
    ApplyLanguage(ui, language);
    vantor::CGalleryDlg gallery(ui, language);
    gallery.Create();
    gallery.OpenPopups();
    vantor::CGalleryMacroDlg macros(ui, language);
    macros.Create();
    macros.move(gallery.pos() + QPoint(gallery.width() / 4, gallery.height() / 4));
    return app.exec();
}
