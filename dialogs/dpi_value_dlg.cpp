/*
 * Runs the DPI step dialog. The constructor clamps the starting step into the table, and
 * CreateControls lays out the title, the buttons, the end labels, the value label and the slider.
 * WindowProc and PreTranslateKey turn slider events and arrow keys into SetIndex calls, which keep
 * index_ and the shown value in step. Confirm ends with OK only when the table holds steps.
 */
#include "dialogs/dpi_value_dlg.h"

#include <QKeyEvent>
#include <algorithm>

#include "platform/draw_text.h"
#include "ui/slider_control.h"
#include "ui/static_controls.h"

namespace vantor {

namespace {

constexpr int kTitleEntry = 273;
constexpr Colour kTitleColour = makeColour(255, 255, 255);
constexpr Colour kValueColour = makeColour(180, 180, 180);

// An empty table gives an empty string, so the end labels and the value label stay blank.
QString DpiText(const DpiStepTable& table, int step) {
    return table.count > 0 ? QString::number(table.dpiOf(step)) : QString();
}

}  // namespace

CDPIValueSettingDlg::CDPIValueSettingDlg(UiState& ui, const LanguageTable& language,
                                         const DpiStepTable& table, int step,
                                         OpenWindowList* openWindows, QWidget* parent)
    : CAuxDialog(ui, language, parent, 429, 140, QStringLiteral("skins\\Frame_common.bmp"),
                 openWindows),
      table_(table),
      index_(std::clamp(step, 0, std::max(table.count - 1, 0))) {
    setObjectName(QStringLiteral("CDPIValueSettingDlg"));
}

void CDPIValueSettingDlg::CreateControls(const Rect&) {
    AddText(2012, Scaled(20, 3, 230, 27), Text(kTitleEntry), kTitleColour,
            dt::kSingleLine | dt::kVCenter);
    AddCloseButton(Scaled(405, 4, 420, 19));
    // Confirm, then cancel, on the bottom row as in every other dialog.
    AddCaptionButton(kConfirmId, Scaled(260, 110, 329, 130), 4);
    AddCaptionButton(kCancelId, Scaled(350, 110, 419, 130), 5);
    // The end labels show the first step's value, right-aligned to the left of the slider, and the
    // last step's value to its right.
    AddText(2012, Scaled(0, 68, 60, 86), DpiText(table_, 0), kValueColour,
            dt::kRight | dt::kSingleLine | dt::kVCenter);
    AddText(2012, Scaled(365, 68, 425, 86), DpiText(table_, table_.count - 1), kValueColour,
            dt::kSingleLine | dt::kVCenter);
    value_ = AddText(kValueLabelId, Scaled(0, 45, 429, 63), DpiText(table_, index_), kValueColour,
                     dt::kCenter | dt::kSingleLine | dt::kVCenter);
    auto* track = AddControl(std::make_unique<CStaticImage>(this, 2020, Scaled(69, 72, 359, 75)));
    track->LoadImageFile(QStringLiteral("skins\\Slider_bar.png"));
    slider_ = AddControl(std::make_unique<CSliderControl>(this, kSliderId, Scaled(69, 67, 359, 80),
                                                          table_.count, S(6), S(7), QString()));
    slider_->LoadThumb(QStringLiteral("skins\\Slider_Circle.png"));
    // The thumb starts at the clamped step, matching the value label.
    slider_->SetPos(index_);
    slider_->SetAccessibleName(Text(kTitleEntry));
}

void CDPIValueSettingDlg::SetIndex(int index) {
    index_ = index;
    value_->SetCaption(DpiText(table_, index_));
}

LResult CDPIValueSettingDlg::WindowProc(unsigned msg, WParam first, LParam last) {
    if (msg == kSliderId) {
        // A drag carries its step in first; after a click the slider's own position is read.
        if (last == ev::kDragged)
            SetIndex(static_cast<int>(first));
        else if (last == ev::kClicked)
            SetIndex(slider_->GetPos());
        return 0;
    }
    if (msg == kConfirmId && last == ev::kClicked) {
        // Without a step table there is no step to choose.
        EndWith(table_.count > 0 ? kIdOk : kIdCancel);
        return 0;
    }
    return CAuxDialog::WindowProc(msg, first, last);
}

bool CDPIValueSettingDlg::PreTranslateKey(QKeyEvent& event) {
    // Enter confirms the shown value and Escape cancels (the toolkit clicks
    // the confirm or the cancel button).
    const int key = event.key();
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return CAuxDialog::PreTranslateKey(event);
    // Only presses move the slider, but arrow releases are swallowed too, because true is returned
    // for both.
    if (event.type() == QEvent::KeyPress && slider_ != nullptr) {
        const int next = key == Qt::Key_Left ? index_ - 1 : index_ + 1;
        // At either end the step stays: Right at index 4 of a 5-step table changes nothing.
        if (next >= 0 && next < table_.count) {
            slider_->SetPos(next);
            slider_->Invalidate();
            SetIndex(next);
        }
    }
    return true;
}

}  // namespace vantor
