#include "dialogs/firmware_reset_dlg.h"

#include <QKeyEvent>

#include "platform/draw_text.h"

namespace vantor {

namespace {

constexpr Colour kTextColour = makeColour(180, 180, 180);
constexpr int kTextMargin = 20;  // layout units

}  // namespace

CFirmwareResetDlg::CFirmwareResetDlg(UiState& ui, const LanguageTable& language,
                                     QWidget* mainWindow, OpenWindowList* openWindows)
    : CAuxDialog(ui, language, mainWindow, 429, 140, QStringLiteral("skins\\Frame_common.bmp"),
                 openWindows) {
    setObjectName(QStringLiteral("CFirmwareResetDlg"));
}

void CFirmwareResetDlg::CreateControls(const Rect&) {
    AddCloseButton(Scaled(405, 4, 420, 19));
    AddCaptionButton(kConfirmId, Scaled(260, 110, 329, 130), 4);
    AddCaptionButton(kCancelId, Scaled(350, 110, 419, 130), 5);
    // The text keeps the frame's margins on both sides.
    AddText(3001, Scaled(kTextMargin, 60, 429 - kTextMargin, 108), Text(140), kTextColour,
            dt::kEditControl | dt::kWordBreak | dt::kVCenter | dt::kCenter);
}

LResult CFirmwareResetDlg::WindowProc(unsigned msg, WParam first, LParam last) {
    if (msg == kConfirmId && last == ev::kClicked) {
        EndWith(kIdOk);
        return 0;
    }
    return CAuxDialog::WindowProc(msg, first, last);
}

bool CFirmwareResetDlg::PreTranslateKey(QKeyEvent& event) {
    // Escape cancels and Enter on a focused control presses it (the
    // toolkit): Enter on a focused cancel button resets nothing.
    if (!IsEnter(event) || EnterIsForFocusedControl(event))
        return CAuxDialog::PreTranslateKey(event);
    if (event.type() == QEvent::KeyPress)
        EndWith(kIdOk);
    return true;
}

}  // namespace vantor
