/*
 * Implements the three action dialogs on a shared base. The base lays out the title, close, OK and
 * cancel buttons and the white value field. On an OK click or a posted confirm message it calls
 * the subclass's Store on the target, if one was given, and ends with kIdOk. The key dialog takes
 * its code from a capture field, which gets window keys and the keyboard hook's messages. The
 * number dialogs read digits from an edit box: Enter posts the confirm message and a typed
 * non-digit posts a notice. Of these, the time dialog stores a delay and the movement dialog
 * rewrites a movement's bytes for the chosen direction.
 */
#include "macrownd/action_dlgs.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <cstdlib>

#include "app/text.h"
#include "dialogs/digit_entry.h"
#include "macrownd/macro_texts.h"
#include "model/key_names.h"
#include "platform/draw_text.h"
#include "platform/edit_box.h"
#include "platform/keyboard_hook_filter.h"
#include "ui/key_capture_field.h"
#include "ui/static_controls.h"

namespace vantor {

namespace {

constexpr Colour kTitleColour = makeColour(255, 255, 255);
constexpr Colour kValueBackground = makeColour(255, 255, 255);
constexpr Colour kValueText = makeColour(0, 0, 0);
// Carried out after the key event that asked for them, so a notice or the
// end of the modal run never starts inside a key event.
constexpr unsigned kConfirmMessage = 0x8000;
constexpr unsigned kDigitNoticeMessage = 0x8001;
// The key shown and stored when the dialog has no target to read a code from.
constexpr std::uint8_t kFirstKey = 0x41;  // "A"

QString LanguageText(const LanguageTable& language, int entry) {
    return QString::fromStdU16String(language[entry]);
}

}  // namespace

// ---- shared -----------------------------------------------------------------

CActionDlgBase::CActionDlgBase(UiState& ui, const LanguageTable& language, MacroAction* target,
                               QString title, int titleId, QWidget* parent,
                               OpenWindowList* openWindows)
    : CAuxDialog(ui, language, parent, kLayoutWidth, kLayoutHeight,
                 QStringLiteral("skins\\Frame_warning.bmp"), openWindows),
      target_(target),
      title_(std::move(title)),
      titleId_(titleId) {}

// Positions are given in the 319 x 102 layout and put through Scaled, the same way as the value
// field in the subclasses.
void CActionDlgBase::CreateControls(const Rect&) {
    AddText(titleId_, TitleLine(290), title_, kTitleColour, dt::kSingleLine | dt::kVCenter);
    AddCloseButton(Scaled(300, 4, 315, 19));
    AddCaptionButton(kConfirmId, Scaled(170, 70, 235, 93), macro_text::kOk);
    AddCaptionButton(kCancelId, Scaled(240, 70, 305, 93), macro_text::kCancel);
}

// The value rectangle is filled white before the controls are drawn, so the field shows its colour
// behind the key name or the edit box.
void CActionDlgBase::DrawWindow(QPainter& p, const Rect& client) {
    CAuxDialog::DrawWindow(p, client);
    const Rect r = ValueRect();
    const Rect value = Scaled(r.left, r.top, r.right, r.bottom);
    p.fillRect(value.toQRect(), ToQColor(kValueBackground));
    DrawControls(p, value);
}

// Without a target nothing is stored, but the dialog still ends with kIdOk.
void CActionDlgBase::ConfirmAndEnd() {
    if (target_ != nullptr)
        Store(*target_);
    EndWith(kIdOk);
}

// Confirming comes either as an OK click or as kConfirmMessage, posted by Enter in the number
// dialogs, so it runs outside the key event.
LResult CActionDlgBase::WindowProc(unsigned msg, WParam first, LParam last) {
    if ((msg == kConfirmId && last == ev::kClicked) || msg == kConfirmMessage) {
        ConfirmAndEnd();
        return 0;
    }
    return CAuxDialog::WindowProc(msg, first, last);
}

// ---- key --------------------------------------------------------------------

CActionKeyModifyDlg::CActionKeyModifyDlg(UiState& ui, const LanguageTable& language,
                                         MacroAction* target, QWidget* parent,
                                         OpenWindowList* openWindows)
    : CActionDlgBase(ui, language, target, LanguageText(language, macro_text::kKeyTitle), kTitleId,
                     parent, openWindows),
      key_(target != nullptr ? target->bytes[0] : kFirstKey) {
    setObjectName(QStringLiteral("CActionKeyModifyDlg"));
}

// The hook is stopped here as well, for a dialog destroyed without going through close, OK or
// cancel.
CActionKeyModifyDlg::~CActionKeyModifyDlg() {
    hook_.StopHook();
}

// Each key the field takes becomes key_ and is shown at once. ShowKey at the end shows the
// starting key, now that the field exists.
void CActionKeyModifyDlg::CreateControls(const Rect& client) {
    CActionDlgBase::CreateControls(client);
    const Rect r = ValueRect();
    value_ = AddControl(std::make_unique<CKeyCaptureField>(
        this, kValueId, Scaled(r.left, r.top, r.right, r.bottom), QString(), kValueText,
        dt::kSingleLine | dt::kVCenter | dt::kCenter));
    value_->SetFont(S(22), QStringLiteral("Tahoma"));
    value_->SetAccessibleNames(Text(kKeyFieldNameEntry), Text(kKeyFieldArmedNameEntry));
    value_->onKey = [this](std::uint8_t code) {
        key_ = code;
        ShowKey();
        return true;
    };
    ShowKey();
}

void CActionKeyModifyDlg::OnInitDialog() {
    CActionDlgBase::OnInitDialog();
    // The hook is started only once the dialog is set up, and it reports to this dialog as
    // kWmKeyboardHook messages.
    hook_.StartHook(this);
    // The field has the focus (without its mark): a screen reader names it
    // first, and once a key is taken Space arms it again.
    SetFocusedControl(value_);
}

// ShowKey can be reached before CreateControls has made the field; it does nothing then.
void CActionKeyModifyDlg::ShowKey() {
    if (value_ == nullptr)
        return;
    value_->SetCaption(QString::fromStdU16String(keyName(key_)));
    value_->Invalidate();
}

// Only byte 0 changes, so the action's other bytes, among them the release flag, stay as they
// were: an A release changed to Enter is still a release.
void CActionKeyModifyDlg::Store(MacroAction& target) {
    target.bytes[0] = key_;
}

// A hook message carries the code in the low 8 bits of first. The field is also told whether the
// hook runs globally. OK, cancel, close or a close message stop the hook before the base ends the
// dialog, so no hook event arrives after the modal run.
LResult CActionKeyModifyDlg::WindowProc(unsigned msg, WParam first, LParam last) {
    if (msg == kWmKeyboardHook) {
        value_->CaptureHookKey(first & 0xFF, last,
                               hook_.CurrentMode() == CKeyboardHook::Mode::Global);
        return 0;
    }
    const bool ends =
        (msg == kConfirmId || msg == kCancelId || msg == kCloseId) && last == ev::kClicked;
    if (ends || msg == kWmClose)
        hook_.StopHook();
    return CActionDlgBase::WindowProc(msg, first, last);
}

bool CActionKeyModifyDlg::PreTranslateKey(QKeyEvent& event) {
    // While the field waits every key is the new key, Enter and Escape too;
    // after that the keys operate the dialog.
    return value_->CaptureWindowKey(event, VirtualKeyOf(event)) ||
           CActionDlgBase::PreTranslateKey(event);
}

// ---- numbers ----------------------------------------------------------------

CActionNumberDlg::CActionNumberDlg(UiState& ui, const LanguageTable& language, MacroAction* target,
                                   QString title, QString initialText, QWidget* parent,
                                   OpenWindowList* openWindows)
    : CActionDlgBase(ui, language, target, std::move(title), kTitleId, parent, openWindows),
      initialText_(std::move(initialText)) {}

// The destructor is defined here, where CEditBox is a complete type; the header only
// forward-declares it for the unique_ptr.
CActionNumberDlg::~CActionNumberDlg() = default;

void CActionNumberDlg::CreateControls(const Rect& client) {
    CActionDlgBase::CreateControls(client);
    const Rect r = ValueRect();
    edit_ =
        std::make_unique<CEditBox>(this, Scaled(r.left, r.top, r.right, r.bottom), initialText_);
    edit_->SetFont(MakeFont(QStringLiteral("Tahoma"), S(18), ui().font.charSet));
    edit_->SetColours(kValueText, kValueBackground);
    edit_->widget()->setAlignment(Qt::AlignCenter);
    AcceptDigitsOnly(*edit_);
    edit_->SetFocus();
    // The edit box accepts digits only and gets the focus, so typing starts in it at once.
    edit_->widget()->end(false);  // the caret after the initial text
}

// Before CreateControls there is no edit box, and the value is 0.
std::int64_t CActionNumberDlg::TypedValue() const {
    return edit_ ? parseDecimal(edit_->GetText().toStdU16String()) : 0;
}

// Escape and Enter on a focused control go to the base first. Any other Enter confirms through a
// posted message, once on the press, and its release is swallowed too. A typed non-digit is
// swallowed and posts a notice. All other keys return false and reach the edit box.
bool CActionNumberDlg::PreTranslateKey(QKeyEvent& event) {
    // Escape cancels and Enter on a focused control presses it (the toolkit).
    if (event.key() == Qt::Key_Escape || EnterIsForFocusedControl(event))
        return CActionDlgBase::PreTranslateKey(event);
    if (IsEnter(event)) {
        if (event.type() == QEvent::KeyPress)
            PostMessage(kConfirmMessage);
        return true;
    }
    if (IsTypedNonDigit(event)) {
        PostMessage(kDigitNoticeMessage);
        return true;
    }
    return false;
}

LResult CActionNumberDlg::WindowProc(unsigned msg, WParam first, LParam last) {
    // The notice is shown from the posted message, not inside the key event that asked for it.
    if (msg == kDigitNoticeMessage) {
        Notice(Text(macro_text::kNoticeTitle), Text(macro_text::kDigitsOnly));
        return 0;
    }
    return CActionDlgBase::WindowProc(msg, first, last);
}

// The field starts with the target's delay in milliseconds, or kNewDelayMs when there is no
// target.
CActionTimeModifyDlg::CActionTimeModifyDlg(UiState& ui, const LanguageTable& language,
                                           MacroAction* target, QWidget* parent,
                                           OpenWindowList* openWindows)
    : CActionNumberDlg(ui, language, target, LanguageText(language, macro_text::kDelayTitle),
                       QString::number(target != nullptr ? delayMs(*target) : kNewDelayMs), parent,
                       openWindows) {
    setObjectName(QStringLiteral("CActionTimeModifyDlg"));
}

// The whole action is replaced by a delay, built from the value that editedDelayMs derives from
// the typed number.
void CActionTimeModifyDlg::Store(MacroAction& target) {
    target = makeDelay(editedDelayMs(TypedValue()));
}

namespace {

// The title entry is kFirstMoveTitle plus the direction's offset from MoveLeft. With the header's
// numbering, MoveUp (7) gives 7 - 5 = 2. A choice outside left to down gets offset 3, the same
// title as down.
int MoveTitleEntry(InsertChoice direction) {
    const int kind = static_cast<int>(direction);
    const int first = static_cast<int>(InsertChoice::MoveLeft);
    const int last = static_cast<int>(InsertChoice::MoveDown);
    return macro_text::kFirstMoveTitle + (kind >= first && kind <= last ? kind - first : 3);
}

// A movement target shows its distance without the sign, so -12 shows 12. No target, an action
// that is no movement, or a distance of 0 all show 1.
QString DistanceText(const MacroAction* target) {
    const int d =
        target != nullptr && isMovement(*target) ? std::abs(movementDistance(*target)) : 1;
    return QString::number(d > 0 ? d : 1);
}

}  // namespace

CActionXYModifyDlg::CActionXYModifyDlg(UiState& ui, const LanguageTable& language,
                                       MacroAction* target, InsertChoice direction, QWidget* parent,
                                       OpenWindowList* openWindows)
    : CActionNumberDlg(ui, language, target, LanguageText(language, MoveTitleEntry(direction)),
                       DistanceText(target), parent, openWindows),
      direction_(direction) {
    setObjectName(QStringLiteral("CActionXYModifyDlg"));
}

// The typed value is capped at kMaxMovementDistance while still 64-bit and only then narrowed to
// int, so a saturated huge number cannot come out of the cast as some other value.
void CActionXYModifyDlg::Store(MacroAction& target) {
    // Any kind but left, right and up moves down, as the direction byte says.
    const InsertChoice direction =
        direction_ >= InsertChoice::MoveLeft && direction_ <= InsertChoice::MoveUp
            ? direction_
            : InsertChoice::MoveDown;
    const MacroAction move = movementFor(
        direction, static_cast<int>(std::min<std::int64_t>(TypedValue(), kMaxMovementDistance)));
    target.bytes[0] = move.bytes[0];
    target.bytes[2] = 0;  // byte 1 (the release flag's byte) is left as it was
    target.bytes[3] = move.bytes[3];
}

}  // namespace vantor
