#include "dialogs/fire_key_dlg.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "edit/button_rules.h"
#include "platform/draw_text.h"
#include "platform/edit_box.h"
#include "ui/static_controls.h"

namespace vantor {

namespace {

constexpr int kTitleEntry = 170;
constexpr int kIntervalLabelEntry = 171;
constexpr int kCountLabelEntry = 172;
constexpr int kExplanationEntry = 173;
constexpr int kIntervalNoticeEntry = 174;
constexpr int kDigitsNoticeEntry = 175;
constexpr int kCountNoticeEntry = 176;
constexpr Colour kTitleColour = makeColour(255, 255, 255);
constexpr Colour kTextColour = makeColour(180, 180, 180);
constexpr int kLargestBoxValue = 9999;
// Posted to itself so that the notice opens after the key has been typed.
constexpr unsigned kWrongCharacterMessage = 0x8001;

bool IsTypedNonDigit(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F && !(c >= u'0' && c <= u'9'))
            return true;
    return false;
}

}  // namespace

CFireKeyDlg::CFireKeyDlg(UiState& ui, const LanguageTable& language, CMsgWindow* owner,
                         OpenWindowList* openWindows)
    : CAuxDialog(ui, language, owner, 429, 140, QStringLiteral("skins\\Frame_common.bmp"),
                 openWindows),
      owner_(owner),
      record_{std::u16string(), KeyCode{keytype::kRapidFire, 0, 0}} {
    setObjectName(QStringLiteral("CFireKeyDlg"));
}

std::optional<int> CFireKeyDlg::BoxValue(const QString& text) {
    int value = 0;
    for (const QChar c : text) {
        if (!(c >= u'0' && c <= u'9'))
            return std::nullopt;
        value = std::min(value * 10 + (c.unicode() - u'0'), kLargestBoxValue);
    }
    return value;
}

void CFireKeyDlg::CreateControls(const Rect&) {
    AddText(2012, Scaled(20, 3, 230, 27), Text(kTitleEntry), kTitleColour,
            dt::kSingleLine | dt::kVCenter);
    AddCloseButton(Scaled(405, 4, 420, 19));
    // Confirm, then cancel, on the bottom row as in every other dialog.
    AddCaptionButton(kConfirmId, Scaled(260, 110, 329, 130), 4);
    AddCaptionButton(kCancelId, Scaled(350, 110, 419, 130), 5);
    AddText(2012, Scaled(70, 30, 240, 48), Text(kIntervalLabelEntry), kTextColour,
            dt::kSingleLine | dt::kVCenter);
    AddText(2012, Scaled(250, 30, 420, 48), Text(kCountLabelEntry), kTextColour,
            dt::kSingleLine | dt::kVCenter);
    AddText(2012, Scaled(70, 75, 419, 109), Text(kExplanationEntry), kTextColour,
            dt::kEditControl | dt::kWordBreak | dt::kVCenter);
    interval_ = AddEditBox(Scaled(70, 50, 168, 72), QStringLiteral("50"));
    count_ = AddEditBox(Scaled(250, 50, 348, 72), QStringLiteral("0"));
    interval_->SetFocus();
    SetTimer(kCorrectionTimer, kCorrectionPeriodMs);
}

bool CFireKeyDlg::CorrectTooLarge() {
    const QString largest = QString::number(edit::kRapidFireMaxValue);
    // The box is set back before the notice opens, so the next tick finds
    // nothing to correct.
    if (BoxValue(interval_->GetText()).value_or(0) > edit::kRapidFireMaxValue) {
        interval_->SetText(largest);
        ShowNotice(kIntervalNoticeEntry);
        return true;
    }
    if (BoxValue(count_->GetText()).value_or(0) > edit::kRapidFireMaxValue) {
        count_->SetText(largest);
        ShowNotice(kCountNoticeEntry);
        return true;
    }
    return false;
}

void CFireKeyDlg::OnTimer(unsigned id) {
    // The timer lives as long as the dialog; once it has ended (hidden)
    // there is nobody to tell.
    if (id == kCorrectionTimer && isVisible() && !NoticeOpen() && interval_ != nullptr)
        CorrectTooLarge();
}

void CFireKeyDlg::Confirm() {
    const std::optional<int> first = BoxValue(interval_->GetText());
    const std::optional<int> second = BoxValue(count_->GetText());
    if (!first || !second) {
        ShowNotice(kDigitsNoticeEntry);
        return;
    }
    // A value typed just before the click, which the timer has not seen yet,
    // is corrected here rather than cut to its low byte.
    if (CorrectTooLarge())
        return;
    if (edit::checkRapidFire(*first, *second) != edit::RapidFireProblem::None) {
        ShowNotice(kIntervalNoticeEntry);
        return;
    }
    record_ = edit::rapidFireFunction(*first, *second, Language());
    if (owner_ != nullptr)
        owner_->SendPayload(kResultMessage, kConfirmId, record_);
    EndWith(kIdOk);
}

LResult CFireKeyDlg::WindowProc(unsigned msg, WParam first, LParam last) {
    if (msg == kConfirmId && last == ev::kClicked) {
        Confirm();
        return 0;
    }
    if (msg == kWrongCharacterMessage) {
        if (isVisible())
            ShowNotice(kDigitsNoticeEntry);
        return 0;
    }
    return CAuxDialog::WindowProc(msg, first, last);
}

bool CFireKeyDlg::PreTranslateKey(QKeyEvent& event) {
    // Enter confirms and Escape cancels through the toolkit (the confirm or
    // the cancel button, or the focused control).
    const QWidget* focus = focusWidget();
    const bool inBox =
        interval_ != nullptr && (focus == interval_->widget() || focus == count_->widget());
    if (inBox && event.type() == QEvent::KeyPress && IsTypedNonDigit(event))
        PostMessage(kWrongCharacterMessage);
    return CAuxDialog::PreTranslateKey(event);
}

}  // namespace vantor
