/*
 * Lets the user pick a colour by clicking a palette picture stretched over the whole window. A
 * left press goes to Pick first. Pick checks that the press lies in one of the two colour areas,
 * renders the window and reads the pixel under the pointer; the areas' background colour counts as
 * no pick. A pick updates colour_, the three number labels and the swatch, which DrawWindow paints
 * from colour_. The confirm button or Enter ends the run with kIdOk, and colour_ is then the
 * chosen colour.
 */
#include "dialogs/color_palette_dlg.h"

#include <QKeyEvent>
#include <QPainter>

#include "platform/draw_text.h"
#include "ui/skin_images.h"
#include "ui/static_controls.h"

namespace vantor {

namespace {

constexpr int kWidth = 500;
constexpr int kHeight = 291;
constexpr int kTitleEntry = 274;
constexpr Colour kTitleColour = makeColour(255, 255, 255);
constexpr Colour kComponentColour = makeColour(180, 180, 180);
// The colour being edited, shown beside its three figures.
constexpr int kSwatchLeft = 391, kSwatchTop = 212, kSwatchRight = 460, kSwatchBottom = 230;
constexpr Colour kSwatchEdge = makeColour(78, 78, 86);

}  // namespace

CColorPaletteDlg::CColorPaletteDlg(UiState& ui, const LanguageTable& language, Colour initial,
                                   OpenWindowList* openWindows, QWidget* parent)
    : CAuxDialog(ui, language, parent, kWidth, kHeight, QString(), openWindows),
      colour_(initial & 0xFFFFFF) {
    setObjectName(QStringLiteral("CColorPaletteDlg"));
    LoadBitmapResource(this->ui().resources, kPaletteResource, palette_, nullptr, scale());
}

bool CColorPaletteDlg::InColourArea(int layoutX, int layoutY) {
    // These rectangles are in layout units. Pick divides the pixel position by the scale first, so
    // at scale 2 a press at (510, 92) tests (255, 46).
    const Rect hues{18, 26, 222, 270};
    const Rect swatches{244, 26, 473, 190};
    return hues.contains(layoutX, layoutY) || swatches.contains(layoutX, layoutY);
}

void CColorPaletteDlg::CreateControls(const Rect&) {
    AddText(2014, Scaled(20, 1, 230, 20), Text(kTitleEntry), kTitleColour,
            dt::kSingleLine | dt::kVCenter);
    AddCloseButton(Scaled(480, 6, 495, 21));
    AddCaptionButton(kConfirmId, Scaled(391, 234, 460, 254), 4);
    const int ids[3] = {kRedLabelId, kGreenLabelId, kBlueLabelId};
    for (int k = 0; k < 3; ++k) {
        // The three labels stack 23 units apart, with tops at 212, 235 and 258, and each one is 18
        // units high.
        const int top = 212 + 23 * k;
        components_[k] = AddText(ids[k], Scaled(320, top, 373, top + 18), QString(),
                                 kComponentColour, dt::kCenter | dt::kSingleLine | dt::kVCenter);
        components_[k]->SetFont(ui().font.height, QStringLiteral("Tahoma"));
    }
    ShowComponents();
}

void CColorPaletteDlg::ShowComponents() {
    components_[0]->SetCaption(QString::number(redOf(colour_)));
    components_[1]->SetCaption(QString::number(greenOf(colour_)));
    components_[2]->SetCaption(QString::number(blueOf(colour_)));
}

void CColorPaletteDlg::DrawWindow(QPainter& p, const Rect& client) {
    p.fillRect(client.toQRect(), ToQColor(BackgroundColour()));
    DrawStretched(p, QRect(0, 0, S(kWidth), S(kHeight)), palette_, QRect(0, 0, kWidth, kHeight));
    const QRect swatch = Scaled(kSwatchLeft, kSwatchTop, kSwatchRight, kSwatchBottom).toQRect();
    p.fillRect(swatch, ToQColor(kSwatchEdge));
    // The inner fill, one scaled pixel inside the swatch, leaves the edge colour as a border
    // around the current colour.
    p.fillRect(swatch.adjusted(S(1), S(1), -S(1), -S(1)), ToQColor(colour_));
    DrawControls(p, client);
}

bool CColorPaletteDlg::Pick(int x, int y) {
    if (palette_.isNull() || !InColourArea(x / scale(), y / scale()))
        return false;
    // The window is rendered rather than the palette picture read, so the colour taken is the one
    // the window shows.
    const QImage shot = RenderWindow();
    const qreal ratio = shot.devicePixelRatio();
    // The press comes in logical pixels, but the rendered image can be larger by its device pixel
    // ratio. At ratio 2, a press at (60, 250) reads pixel (120, 500).
    const QPoint at(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
    if (!shot.rect().contains(at))
        return false;
    const Colour picked = FromQColor(QColor(shot.pixel(at)));
    // A press on the dark background leaves colour_ unchanged, and OnLButtonDown then handles it
    // as an ordinary press.
    if (picked == kAreaBackground)
        return false;
    colour_ = picked;
    ShowComponents();
    update();
    return true;
}

void CColorPaletteDlg::OnLButtonDown(unsigned flags, int x, int y) {
    // A press that picks a colour does not also start moving the window;
    // any other press is handled as on every dialog.
    if (Pick(x, y)) {
        ReleasePressedControl();
        return;
    }
    CAuxDialog::OnLButtonDown(flags, x, y);
}

LResult CColorPaletteDlg::WindowProc(unsigned msg, WParam first, LParam last) {
    if (msg == kConfirmId && last == ev::kClicked) {
        EndWith(kIdOk);
        return 0;
    }
    return CAuxDialog::WindowProc(msg, first, last);
}

bool CColorPaletteDlg::PreTranslateKey(QKeyEvent& event) {
    // Escape cancels and Enter on a focused control presses it (the
    // toolkit); any other Enter confirms the colour.
    if (!IsEnter(event) || EnterIsForFocusedControl(event))
        return CAuxDialog::PreTranslateKey(event);
    // Only the key press ends the run. Returning true still consumes the matching release.
    if (event.type() == QEvent::KeyPress)
        EndWith(kIdOk);
    return true;
}

}  // namespace vantor
