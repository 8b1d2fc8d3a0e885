/*
 * Builds the dialog that records a keyboard shortcut: a capture field for one key,
 * Shift/Ctrl/Alt/Win boxes, and a key-only box that disables the four modifier boxes. A keyboard
 * hook started in OnInitDialog reports keys as kWmKeyboardHook messages, which WindowProc hands to
 * the capture field; window key events reach the field through PreTranslateKey. The field calls
 * TakeKey, which shows the name of a usable key, ignores others, and for a key without a device
 * code posts a single refusal notice. Confirm builds the assignment from the modifiers and the
 * key, sends it to the owner when there is one and ends with OK, or cancels when nothing can be
 * built.
 */
#include "dialogs/shortcut_dlg.h"

#include "model/key_names.h"
#include "platform/draw_text.h"
#include "platform/keyboard_hook_filter.h"
#include "ui/check_button.h"
#include "ui/key_capture_field.h"
#include "ui/static_controls.h"

namespace vantor {

namespace {

// Language-table entries for the title, the key-only label, the refusal notice and the field's
// hint.
constexpr int kTitleEntry = 180;
constexpr int kKeyOnlyEntry = 181;
constexpr int kNoKeyCodeEntry = 182;
constexpr int kPressKeyEntry = 183;
constexpr Colour kTitleColour = makeColour(255, 255, 255);
constexpr Colour kLabelColour = makeColour(180, 180, 180);
constexpr Colour kDisabledLabelColour = makeColour(90, 90, 96);
constexpr Colour kKeyNameColour = makeColour(255, 255, 255);
constexpr Colour kHintColour = makeColour(110, 110, 118);
// Posted to itself so that the notice opens after the hook's report.
constexpr unsigned kRefusedKeyMessage = 0x8002;

// One modifier box: its control id, its layout x, its label, and the modifier bit it adds.
struct ModifierBox {
    int id;
    int left;  // layout x of the box; its label follows 15 units later
    const char* label;
    std::uint8_t bit;
};
// The boxes sit 57 units apart. Shift, for example, is at 25–36, with its label at 40–80.
constexpr ModifierBox kModifierBoxes[4] = {
    {CShortcutDlg::kShiftId, 25, "Shift", modifier::kShift},
    {CShortcutDlg::kCtrlId, 82, "Ctrl", modifier::kCtrl},
    {CShortcutDlg::kAltId, 139, "Alt", modifier::kAlt},
    {CShortcutDlg::kWinId, 196, "Win", modifier::kWin},
};

}  // namespace

CShortcutDlg::CShortcutDlg(UiState& ui, const LanguageTable& language, CMsgWindow* owner,
                           OpenWindowList* openWindows, CKeyboardHook::Mode hookMode)
    : CAuxDialog(ui, language, owner, 429, 140, QStringLiteral("skins\\Frame_common.bmp"),
                 openWindows),
      owner_(owner),
      hookMode_(hookMode),
      record_{std::u16string(), KeyCode{keytype::kKeyboard, 0, 0}} {
    setObjectName(QStringLiteral("CShortcutDlg"));
}

CShortcutDlg::~CShortcutDlg() {
    // Stops the hook so that no more reports are sent to the dialog once it is gone.
    hook_.StopHook();
}

void CShortcutDlg::OnInitDialog() {
    CAuxDialog::OnInitDialog();
    hook_.StartHook(this, hookMode_);
    // The field has the focus (without its mark): a screen reader names it
    // first, and once a key is taken Space arms it again.
    SetFocusedControl(keyName_);
}

bool CShortcutDlg::PreTranslateKey(QKeyEvent& event) {
    // The capture field gets the first chance at each key; only a key it does not consume reaches
    // the base handling.
    return keyName_->CaptureWindowKey(event, VirtualKeyOf(event)) ||
           CAuxDialog::PreTranslateKey(event);
}

void CShortcutDlg::CreateControls(const Rect&) {
    AddText(2013, Scaled(20, 3, 230, 27), Text(kTitleEntry), kTitleColour,
            dt::kSingleLine | dt::kVCenter);
    AddCloseButton(Scaled(405, 4, 420, 19));
    AddCaptionButton(kConfirmId, Scaled(260, 110, 329, 130), 4);
    AddCaptionButton(kCancelId, Scaled(350, 110, 419, 130), 5);
    const auto checkImages = [](CCheckButton* b) {
        b->LoadImages(QStringLiteral("skins\\check_nr.png"), QStringLiteral("skins\\check_ov.png"),
                      QStringLiteral("skins\\check_dn.png"));
    };
    // The key-only switch sits inside the frame with its caption, where it
    // can be seen and reached.
    checkImages(AddControl(
        std::make_unique<CCheckButton>(this, kKeyOnlyId, Scaled(25, 114, 36, 125), QString())));
    // The label is drawn in Tahoma at the UI font height, like the modifier labels.
    AddText(2013, Scaled(40, 111, 250, 129), Text(kKeyOnlyEntry), kLabelColour,
            dt::kSingleLine | dt::kVCenter)
        ->SetFont(ui().font.height, QStringLiteral("Tahoma"));
    for (int k = 0; k < 4; ++k) {
        const ModifierBox& m = kModifierBoxes[k];
        checkImages(AddControl(std::make_unique<CCheckButton>(
            this, m.id, Scaled(m.left, 72, m.left + 11, 83), QString())));
        // The labels are kept so that toggling key-only can grey them.
        modifierLabels_[k] =
            AddText(2013, Scaled(m.left + 15, 70, m.left + 55, 88), QString::fromLatin1(m.label),
                    kLabelColour, dt::kSingleLine | dt::kVCenter);
        modifierLabels_[k]->SetFont(ui().font.height, QStringLiteral("Tahoma"));
    }
    // The captured key on a field of its own; until a key comes, a hint.
    AddField(Scaled(115, 35, 315, 57));
    keyName_ = AddControl(std::make_unique<CKeyCaptureField>(
        this, kKeyNameId, Scaled(115, 35, 315, 57), Text(kPressKeyEntry), kHintColour,
        dt::kCenter | dt::kSingleLine | dt::kVCenter));
    keyName_->SetAccessibleNames(Text(kKeyFieldNameEntry), Text(kKeyFieldArmedNameEntry));
    // The field learns from TakeKey's answer whether the key was taken.
    keyName_->onKey = [this](std::uint8_t code) { return TakeKey(code); };
}

CCheckButton* CShortcutDlg::Check(int id) const {
    // Every id passed here belongs to a check button made in CreateControls, which is what makes
    // the cast hold.
    return static_cast<CCheckButton*>(GetControl(id));
}

std::uint8_t CShortcutDlg::CheckedModifiers() const {
    // With key-only ticked, no modifiers are used, whatever the four boxes show.
    if (Check(kKeyOnlyId)->checked)
        return 0;
    std::uint8_t bits = 0;
    for (const ModifierBox& m : kModifierBoxes)
        if (Check(m.id)->checked)
            bits |= m.bit;
    return bits;
}

bool CShortcutDlg::TakeKey(std::uint8_t code) {
    // Only while the dialog shows and no notice is up (its own keys
    // included).
    if (NoticeOpen() || !isVisible())
        return false;
    switch (classifyShortcutKey(code)) {
        case ShortcutKey::Ignored:
            return false;
        case ShortcutKey::NoDeviceCode:
            // One notice for the key, however many reports of it come.
            if (!refusalPosted_) {
                refusalPosted_ = true;
                PostMessage(kRefusedKeyMessage);
            }
            return false;
        case ShortcutKey::Usable:
            // The key is kept for Confirm; a later usable key replaces it and its name.
            key_ = code;
            keyName_->colour = kKeyNameColour;
            keyName_->SetCaption(QString::fromStdU16String(keyName(code)));
            return true;
    }
    return false;
}

void CShortcutDlg::Confirm() {
    const std::optional<NamedKeyCode> built = buildKeyboardAssignment(CheckedModifiers(), key_);
    // When no assignment can be built from the modifiers and the key, the dialog ends as
    // cancelled.
    if (!built) {
        EndWith(kIdCancel);
        return;
    }
    record_ = *built;
    // Without an owner, the record is only kept, and the dialog still ends with OK.
    if (owner_ != nullptr)
        owner_->SendPayload(kResultMessage, kConfirmId, record_);
    EndWith(kIdOk);
}

LResult CShortcutDlg::WindowProc(unsigned msg, WParam first, LParam last) {
    if (msg == kWmKeyboardHook) {
        // The field is told whether the hook is running in global mode.
        keyName_->CaptureHookKey(first, last, hook_.CurrentMode() == CKeyboardHook::Mode::Global);
        return 0;
    }
    if (msg == kRefusedKeyMessage) {
        // The flag is cleared before the notice, so a later refusal can post again. No notice
        // opens once the dialog is hidden.
        refusalPosted_ = false;
        if (isVisible())
            ShowNotice(kNoKeyCodeEntry);
        return 0;
    }
    if (msg == kKeyOnlyId && last == ev::kClicked) {
        // Key-only disables and greys the four boxes and their labels without unticking them;
        // CheckedModifiers ignores them while it is set.
        const bool keyOnly = Check(kKeyOnlyId)->checked;
        for (int k = 0; k < 4; ++k) {
            Check(kModifierBoxes[k].id)->SetDisabled(keyOnly);
            Check(kModifierBoxes[k].id)->Invalidate();
            modifierLabels_[k]->colour = keyOnly ? kDisabledLabelColour : kLabelColour;
            modifierLabels_[k]->Invalidate();
        }
        return 0;
    }
    if (msg == kConfirmId && last == ev::kClicked) {
        Confirm();
        return 0;
    }
    return CAuxDialog::WindowProc(msg, first, last);
}

}  // namespace vantor
