/*
 * Draws the battery gauge from four skin pictures, chosen by mode in Draw. Whole paints a picture
 * over the full rectangle. Fill paints only the bottom part of a picture, with a height that
 * follows a 0 to 100 value over a 50-unit span that starts 7 units below the top. The mode and
 * both levels are public fields read at each paint.
 */
#include "ui/battery.h"

#include <algorithm>

namespace vantor {
namespace {
constexpr int kFillTop = 7;
constexpr int kFillSpan = 50;
}  // namespace

CBattery::CBattery(CDlgBase* owner, const Rect& rect, bool visible, bool shown)
    : CControlBase(owner, kId, rect, QString(), visible, shown, true, false) {}

void CBattery::LoadImages(const QString& full, const QString& empty, const QString& charging,
                          const QString& lighting) {
    LoadImage(kFull, full);
    LoadImage(kEmpty, empty);
    LoadImage(kCharging, charging);
    LoadImage(kLighting, lighting);
}

void CBattery::Whole(QPainter& p, int image) const {
    images_.DrawFile(p, rect_, image);
}

void CBattery::Fill(QPainter& p, int image, int value) const {
    const int s = scale();
    const QSize src = images_.Size(image);
    const int w = src.width();
    const int h = src.height();
    // Never less than one unit, so an empty battery still shows a sliver.
    const int f = std::max(1, std::clamp(value, 0, 100) * kFillSpan / 100);
    // The top of the fill in window pixels. With top 10 at scale 1 and f = 1, it is 10 + (7 + 50 -
    // 1) = 66.
    int fillTop = rect_.top + (kFillTop + kFillSpan - f) * s;
    // At scales above 1, an odd distance to the bottom is made even by raising the top one pixel,
    // so at scale 2 it divides into whole picture rows.
    if (s > 1 && ((rect_.bottom - fillTop) % 2) != 0)
        fillTop -= 1;
    // The first picture row to show. With a 64-row picture and 74 - 66 = 8 pixels at scale 1, srcY
    // = 56, so rows 56 to 63 are drawn.
    const int srcY = static_cast<int>(h - double(rect_.bottom - fillTop) / s);
    // No rows left to show, so nothing is drawn.
    if (h - srcY <= 0)
        return;
    // The source is in picture units and the destination in window pixels, hence the widths and
    // heights times s.
    images_.DrawPart(p, QRect(rect_.left, fillTop, w * s, (h - srcY) * s), image,
                     QRect(0, srcY, w, h - srcY));
}

void CBattery::Draw(QPainter& p, const Rect&) {
    // Any mode other than 0, 1 or 2 draws nothing.
    switch (mode) {
        case 0:
            Whole(p, kEmpty);
            Fill(p, kFull, level);
            break;
        case 1:
            Fill(p, kCharging, chargeLevel);
            Whole(p, kLighting);
            break;
        case 2:
            Whole(p, kFull);
            Whole(p, kLighting);
            break;
        default:
            break;
    }
}

}  // namespace vantor
