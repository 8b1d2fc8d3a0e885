// skingen OUTPUT_DIR: renders every picture of the skin catalogue into
// OUTPUT_DIR (the build tree's skins folder).
// skingen --app-icons THEME_DIR NAME: renders the application icon into an
// icon theme folder (THEME_DIR/16x16/apps/NAME.png ...) for installation.
// Both run at build time.
#include <QGuiApplication>
#include <cstdio>

#include "tools/skingen/render.h"

namespace {

int WriteCatalogue(const QString& skinsDir) {
    int failures = 0;
    for (const auto& entry : vantor::skingen::SkinCatalog()) {
        if (!vantor::skingen::WriteSkin(skinsDir, entry)) {
            std::fprintf(stderr, "skingen: cannot write %s\n", entry.path);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 2 && !args[1].startsWith(QLatin1String("--")))
        return WriteCatalogue(args[1]);
    if (args.size() == 4 && args[1] == QLatin1String("--app-icons")) {
        if (vantor::skingen::WriteAppIcons(args[2], args[3]))
            return 0;
        std::fprintf(stderr, "skingen: cannot write the application icons into %s\n",
                     qPrintable(args[2]));
        return 1;
    }
    std::fprintf(stderr,
                 "usage: skingen OUTPUT_DIR\n"
                 "       skingen --app-icons THEME_DIR NAME\n");
    return 2;
}
