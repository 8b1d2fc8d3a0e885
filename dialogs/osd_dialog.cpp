#include "dialogs/osd_dialog.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/draw_text.h"
#include "platform/msg_window.h"

namespace vantor {

namespace {

const QColor kFill(164, 73, 164);
constexpr std::u16string_view kSongFace = u"宋体";

// The two fonts: A for the level and the rate, B for the DPI.
struct CellFont {
    int height;
    int width;  // average character width
    int weight;
};
constexpr CellFont kFontA{24, 12, 700};
constexpr CellFont kFontB{48, 24, 400};

constexpr int kLevelX = 58;
constexpr int kLevelY = 20;
constexpr int kDpiY = 44;
constexpr int kRateY = 92;
// The texts end this far (layout units) inside the window's right edge.
constexpr int kTextMargin = 6;

// A font of the face with the cell height and average character width asked
// for; the width is reached by stretching the face's own.
QFont OsdFont(const QString& face, const CellFont& cell, int scale) {
    QFont font = MakeFont(face, cell.height * scale, UiFont::kCharSetAnsi, cell.weight);
    font.setStyleHint(QFont::SansSerif);  // a Swiss face where the named one is missing
    const int natural = QFontMetrics(font).averageCharWidth();
    if (natural > 0)
        font.setStretch(std::clamp(
            static_cast<int>(std::lround(100.0 * cell.width * scale / natural)), 1, 4000));
    return font;
}

// Text whose cell's top-left corner is at (x, y), as the system's text output
// places it. A text wider than the room left of `right` (a five-digit DPI
// in a face with wide digits) is drawn narrower so that all of it shows.
void TextAt(QPainter& p, QFont font, int x, int y, int right, const std::u16string& text) {
    const QString line = QString::fromStdU16String(text);
    const int room = right - x;
    for (int tries = 0; tries < 4 && room > 0; ++tries) {
        const int wide = QFontMetrics(font).boundingRect(line).right() + 1;
        if (wide <= room)
            break;
        const int stretch = font.stretch() > 0 ? font.stretch() : 100;
        font.setStretch(std::max(1, stretch * room / wide - 1));
    }
    p.setFont(font);
    p.drawText(QPoint(x, y + QFontMetrics(font).ascent()), line);
}

}  // namespace

COSDDialog::COSDDialog(std::u16string face, int scale)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus),
      face_(std::move(face)),
      scale_(scale < 1 ? 1 : scale) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowOpacity(kOpacityAlpha / 255.0);
    setFixedSize(kWidth * scale_, kHeight * scale_);
}

QRect COSDDialog::Placement(const QRect& workArea, int scale) {
    const int w = kWidth * scale;
    const int h = kHeight * scale;
    return {workArea.x() + workArea.width() - w, workArea.y() + workArea.height() - h, w, h};
}

int COSDDialog::DpiTextX(std::u16string_view face, std::size_t length) {
    if (face == kSongFace)
        return length == 5 ? 34 : length == 4 ? 44 : 50;
    return length == 5 ? 16 : length == 4 ? 34 : 50;
}

int COSDDialog::RateTextX(std::size_t length) {
    return length == 6 ? 50 : 57;
}

OsdWindow COSDDialog::WindowFor(const QString& platformName, bool waylandSession, bool ownerShown) {
    if (platformName.startsWith(QLatin1String("wayland")))
        return ownerShown ? OsdWindow::OverOwner : OsdWindow::Placed;
    if (platformName == QLatin1String("xcb") && waylandSession)
        return OsdWindow::Unmanaged;
    return OsdWindow::Placed;
}

void COSDDialog::Show(const DisplayTexts& texts, QScreen* screen, QWidget* owner) {
    const bool ownerShown = owner != nullptr && owner->isVisible() && !owner->isMinimized();
    ShowAs(WindowFor(QGuiApplication::platformName(), InWaylandSession(), ownerShown), texts,
           screen, owner);
}

void COSDDialog::ShowAs(OsdWindow kind, const DisplayTexts& texts, QScreen* screen,
                        QWidget* owner) {
    const Qt::WindowFlags noInput = Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                                    Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint;
    if (kind == OsdWindow::OverOwner && owner != nullptr) {
        // Qt makes a tool tip with a parent an xdg_popup of the parent.
        setParent(owner, Qt::ToolTip | noInput);
        move(owner->mapToGlobal(QPoint(owner->width() - width(), owner->height() - height())));
    } else {
        if (kind == OsdWindow::Unmanaged) {
            setWindowFlags(Qt::Tool | Qt::X11BypassWindowManagerHint | noInput);
            setAttribute(Qt::WA_X11NetWmWindowTypeNotification);
        }
        if (screen == nullptr)
            screen = QGuiApplication::primaryScreen();
        if (screen != nullptr)
            setGeometry(Placement(screen->availableGeometry(), scale_));
    }
    SetTexts(texts);
    show();
}

void COSDDialog::SetTexts(const DisplayTexts& texts) {
    texts_ = texts;
    update();
}

void COSDDialog::Paint(QPainter& p) const {
    const int s = scale_;
    p.fillRect(QRect(0, 0, kWidth * s, kHeight * s), kFill);
    // Opaque text cells in the fill colour, as the background mode leaves them.
    p.setPen(Qt::white);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(kFill);
    const QString face = QString::fromStdU16String(face_);
    const QFont a = OsdFont(face, kFontA, s);
    const QFont b = OsdFont(face, kFontB, s);
    const int right = (kWidth - kTextMargin) * s;
    TextAt(p, a, kLevelX * s, kLevelY * s, right, texts_.level);
    TextAt(p, b, DpiTextX(face_, texts_.dpi.size()) * s, kDpiY * s, right, texts_.dpi);
    TextAt(p, a, RateTextX(texts_.rate.size()) * s, kRateY * s, right, texts_.rate);
}

QImage COSDDialog::Render() const {
    QImage image(kWidth * scale_, kHeight * scale_, QImage::Format_RGB32);
    QPainter p(&image);
    Paint(p);
    return image;
}

void COSDDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Paint(p);
}

}  // namespace vantor
