// COSDDialog: the on-screen display shown when the mouse changes its DPI level
// or polling rate by itself. A small half-transparent window in the
// bottom-right corner of the work area with three lines: the level
// ("DPI-3"), its DPI ("1600") and the polling rate ("500Hz"). It takes no
// input and no focus and stays above other windows (OsdWindow: how each
// window system is kept from giving it the focus).
//
// The connection monitor decides when it is shown and runs its countdown; the
// main window creates it (Show), replaces its texts (SetTexts) and destroys
// it (deletes the object).
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <string>

#include "session/monitor/monitor_host.h"

class QScreen;

namespace vantor {

// How the display's window is made.
enum class OsdWindow {
    // A top-most tool window at the work area's corner that asks not to be
    // focused (X11).
    Placed,
    // The same, past the window manager: sway's Xwayland focuses every new
    // window it manages, whatever it asks.
    Unmanaged,
    // A popup of the shown main window, at its bottom-right corner: a
    // Wayland compositor places and focuses new top-level windows (sway
    // centres them), but never focuses a popup.
    OverOwner,
};

class COSDDialog : public QWidget {
public:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 140;
    static constexpr int kOpacityAlpha = 128;  // of 255

    // `face`: the user-interface font face of the language file; `scale`:
    // the layout scale (1 or 2). The texts start empty.
    COSDDialog(std::u16string face, int scale);

    // Places the window on the work area of `screen` (the primary screen when
    // null), or over `owner` (WindowFor), sets the texts and shows it
    // without taking the focus.
    void Show(const DisplayTexts& texts, QScreen* screen = nullptr, QWidget* owner = nullptr);
    void ShowAs(OsdWindow kind, const DisplayTexts& texts, QScreen* screen, QWidget* owner);
    // ownerShown: the main window is on the screen (not hidden, not minimised).
    static OsdWindow WindowFor(const QString& platformName, bool waylandSession, bool ownerShown);
    // Replaces the three texts and repaints.
    void SetTexts(const DisplayTexts& texts);
    const DisplayTexts& Texts() const { return texts_; }

    // The picture the window shows, at its pixel size.
    QImage Render() const;

    // Right and bottom edges on the work area's (whose right and bottom
    // edges lie just past its last pixel).
    static QRect Placement(const QRect& workArea, int scale);
    // Left edge of the DPI text in layout units, by face and text length.
    static int DpiTextX(std::u16string_view face, std::size_t length);
    // Left edge of the rate text in layout units: "1000Hz" starts further left.
    static int RateTextX(std::size_t length);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Paint(QPainter& painter) const;

    std::u16string face_;
    int scale_;
    DisplayTexts texts_;
};

}  // namespace vantor
