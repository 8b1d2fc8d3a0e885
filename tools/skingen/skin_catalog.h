// The catalogue of every picture the program loads from its skins folder:
// path, size in layout units, and the recipe that paints it. The generator
// renders each entry at scale 1 under its own name and at scale 2 under the
// same name with "@2x" before the extension.
#pragma once

#include <QString>
#include <string_view>
#include <vector>

class QPainter;

namespace vantor::skingen {

// What a recipe is asked to paint: the picture (or strip frame) size in
// layout units, a look (0 normal, 1 hover, 2 pressed/checked/selected,
// 3 selected while hovered, 4 and up recipe-specific) and an optional text.
struct SkinArgs {
    qreal w = 0;
    qreal h = 0;
    int look = 0;
    QString text;
};

using Recipe = void (*)(QPainter&, const SkinArgs&);

struct SkinEntry {
    const char* path;  // relative to skins/, '/' separated; ".bmp" or ".png"
    int width;         // whole picture, layout units
    int height;
    Recipe recipe;
    int look;          // look of the first frame; frame k gets look + k
    const char* text;  // handed to the recipe (digits, labels); may be empty
    int frames = 1;    // > 1: a strip of equal frames side by side
};

// Every picture, in a stable order.
const std::vector<SkinEntry>& SkinCatalog();

// The entry for a path relative to skins/ ('/' or '\' separators), or null.
const SkinEntry* FindSkin(std::string_view path);

// The name of the scale-2 rendering of a path: "a/b.png" -> "a/b@2x.png".
QString DoubleScaleName(const QString& path);

}  // namespace vantor::skingen
