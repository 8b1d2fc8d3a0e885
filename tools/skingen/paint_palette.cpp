// The colour palette picture (500 × 291): a hue field with a grey row in
// the left area, preset swatches in the right area, and the fields behind
// the red, green and blue figures. Inside both areas every pixel that is
// not a colour is exactly the palette background RGB(15, 15, 15), and no
// colour equals it, so the dialog can tell a miss from a pick.
#include <QLinearGradient>

#include "tools/skingen/paint_kit.h"
#include "tools/skingen/recipes.h"
#include "tools/skingen/theme.h"

namespace vantor::skingen {

namespace {

const QRectF kHueArea(18, 26, 204, 244);
const QRectF kSwatchArea(244, 26, 229, 164);

void HueField(QPainter& p, const QRectF& r) {
    QLinearGradient hue(r.topLeft(), r.topRight());
    for (int k = 0; k <= 6; ++k)
        hue.setColorAt(k / 6.0, QColor::fromHsv((k * 60) % 360, 255, 255));
    p.fillRect(r, hue);
    // Top half fades from white, bottom half into black.
    const qreal mid = r.top() + r.height() / 2;
    QLinearGradient white(0, r.top(), 0, mid);
    white.setColorAt(0, QColor(255, 255, 255, 255));
    white.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), mid - r.top()), white);
    QLinearGradient black(0, mid, 0, r.bottom());
    black.setColorAt(0, QColor(0, 0, 0, 0));
    black.setColorAt(1, QColor(0, 0, 0, 255));
    p.fillRect(QRectF(r.left(), mid, r.width(), r.bottom() - mid), black);
}

// Grey steps from white to black; 15 itself is left out.
constexpr int kGreys[12] = {255, 232, 209, 186, 163, 140, 117, 94, 71, 48, 25, 0};

QColor Preset(int row, int column) {
    static constexpr int kHues[8] = {0, 28, 52, 110, 170, 205, 260, 310};
    const int h = kHues[column];
    switch (row) {
        case 0:
            return QColor::fromHsv(h, 255, 255);
        case 1:
            return QColor::fromHsv(h, 140, 255);
        case 2:
            return QColor::fromHsv(h, 255, 160);
        case 3:
            return QColor::fromHsv(h, 70, 230);
        default: {
            static constexpr int kRowGreys[8] = {255, 218, 182, 145, 109, 72, 36, 0};
            const int g = kRowGreys[column];
            return QColor(g, g, g);
        }
    }
}

void AreaWell(QPainter& p, const QRectF& area) {
    Outline(p, area.adjusted(-1, -1, 1, 1), theme::kEdge, 0);
    p.fillRect(area, theme::kPaletteBackground);
}

}  // namespace

void PaintPalette(QPainter& p, const SkinArgs& a) {
    WindowChrome(p, a.w, a.h, 22, 20, 60);
    AreaWell(p, kHueArea);
    AreaWell(p, kSwatchArea);

    // Pixel-aligned fills without smoothing: no pixel inside the areas is a
    // blend of two colours that could land on the background value.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    HueField(p, QRectF(24, 32, 192, 192));
    for (int k = 0; k < 12; ++k)
        p.fillRect(QRectF(24 + 16 * k, 234, 16, 28), QColor(kGreys[k], kGreys[k], kGreys[k]));
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 8; ++column)
            p.fillRect(QRectF(249 + 28 * column, 40 + 28 * row, 24, 24), Preset(row, column));
    p.restore();

    // Channel letters and the fields behind the three figures.
    const QColor letters[3] = {QColor(236, 92, 92), QColor(96, 208, 112), QColor(92, 156, 240)};
    const QString names[3] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    for (int k = 0; k < 3; ++k) {
        const qreal top = 212 + 23 * k;
        CentredText(p, QRectF(300, top, 16, 18), names[k], 11, QFont::Bold, letters[k]);
        RaisedPanel(p, QRectF(320, top, 53, 18), theme::kBase0, theme::kBase1, theme::kEdge, 3);
    }
}

}  // namespace vantor::skingen
