// skingen OUTPUT_DIR: renders every picture of the skin catalogue into
// OUTPUT_DIR (the build tree's skins folder). Runs at build time.
#include <QGuiApplication>
#include <cstdio>

#include "tools/skingen/render.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: skingen OUTPUT_DIR\n");
        return 2;
    }
    int failures = 0;
    for (const auto& entry : vantor::skingen::SkinCatalog()) {
        if (!vantor::skingen::WriteSkin(args[1], entry)) {
            std::fprintf(stderr, "skingen: cannot write %s\n", entry.path);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
