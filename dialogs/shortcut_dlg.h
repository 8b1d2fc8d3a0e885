// CShortcutDlg: a key combination for a mouse button. The user ticks the
// modifier boxes and presses a key on the key field (CKeyCaptureField), or
// in another program, which the keyboard hook reports as message 1025
// (modifier and Windows keys themselves are ignored; a key the mouse has no
// keyboard code for is refused with a notice). The field waits for a key
// when the dialog opens; once it has one, the keys operate the dialog until
// the field is pressed again. On confirm the
// dialog sends its owner message 1036 (first parameter 2010, second the
// address of the NamedKeyCode record) and ends with the confirm result;
// with nothing to assign it sends nothing and ends with cancel. The hook
// runs exactly while the dialog exists.
#pragma once

#include <cstdint>
#include <optional>

#include "dialogs/aux_dialog.h"
#include "model/keyboard_assignment.h"
#include "platform/keyboard_hook.h"

namespace vantor {

class CCheckButton;
class CKeyCaptureField;

class CShortcutDlg : public CAuxDialog {
public:
    static constexpr unsigned kResultMessage = 1036;
    static constexpr int kKeyOnlyId = 2005;
    static constexpr int kCtrlId = 2006;
    static constexpr int kAltId = 2007;
    static constexpr int kShiftId = 2008;
    static constexpr int kWinId = 2009;
    static constexpr int kKeyNameId = 2012;

    // owner: the window that receives message 1036 (may be null). hookMode:
    // the keyboard hook's wish (global capture where the desktop allows it).
    CShortcutDlg(UiState& ui, const LanguageTable& language, CMsgWindow* owner,
                 OpenWindowList* openWindows = nullptr,
                 CKeyboardHook::Mode hookMode = CKeyboardHook::Mode::Global);
    ~CShortcutDlg() override;

    // The combination confirmed: its modifier bits and the key captured
    // last (a virtual-key code; none for modifiers alone).
    struct Combination {
        std::uint8_t modifiers = 0;
        std::optional<std::uint8_t> key;
    };
    // Runs the dialog: the combination confirmed, or nothing when it was
    // cancelled or had nothing to assign.
    std::optional<Combination> Choose() {
        if (DoModal() != kIdOk)
            return std::nullopt;
        return Combination{record_.code.data1, key_};
    }
    // The combination once confirmed (type 70, modifier bits, key code);
    // 70 00 00 with no name before.
    const NamedKeyCode& Record() const { return record_; }
    // The last key captured (a virtual-key code).
    std::optional<std::uint8_t> CapturedKey() const { return key_; }
    const CKeyboardHook& Hook() const { return hook_; }
    CKeyCaptureField* KeyField() const { return keyName_; }

protected:
    void OnInitDialog() override;
    void CreateControls(const Rect& client) override;
    LResult WindowProc(unsigned msg, WParam first, LParam last) override;
    // While the key field waits, every key is the one being captured (Tab,
    // Space, Enter and Escape too, so each can be assigned); after that the
    // keys operate the dialog.
    bool PreTranslateKey(QKeyEvent& event) override;

private:
    // A key offered by the field: true when it is the key now.
    bool TakeKey(std::uint8_t code);
    void Confirm();
    std::uint8_t CheckedModifiers() const;
    CCheckButton* Check(int id) const;

    CMsgWindow* owner_;
    CKeyboardHook::Mode hookMode_;
    CKeyboardHook hook_;
    NamedKeyCode record_;
    std::optional<std::uint8_t> key_;
    CKeyCaptureField* keyName_ = nullptr;
    bool refusalPosted_ = false;
    CStaticText* modifierLabels_[4] = {};
};

}  // namespace vantor
