// CKeyCaptureField: the field of a dialog that captures one key for an
// assignment (the key combination dialog, the key of a macro action). While
// it is armed every key belongs to the capture, Tab, Enter and Escape too,
// so any key can be assigned. Once a key is taken the capture rests: Tab,
// Enter, Escape and Space operate the dialog again (Tab moves, Enter
// confirms, Escape cancels) while any other key still replaces the one
// taken; a click on the field, or Space or Enter while it has the focus,
// arms it again. It starts armed, so a pointer user presses the key (or
// several, the last one counts) and clicks OK as before.
//
// The field shows what its dialog gives it (the key's name, or a hint) and,
// while armed, a solid accent frame. Screen readers hear a checkable
// button, checked while armed, with a name that says so; its value is what
// it shows.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/win_types.h"
#include "ui/static_controls.h"

class QKeyEvent;

namespace vantor {

class CKeyCaptureField : public CStaticText {
public:
    CKeyCaptureField(CDlgBase* owner, int id, const Rect& rect, const QString& caption,
                     Colour colour, unsigned textFormat);

    // Given a key's virtual-key code, the dialog answers whether it took it
    // (a modifier key alone or a key the mouse cannot send is not taken).
    // A key taken ends the capture.
    std::function<bool(std::uint8_t vk)> onKey;

    bool Armed() const { return armed_; }
    void Arm();
    // The names a screen reader calls the field by, at rest and armed.
    void SetAccessibleNames(const QString& resting, const QString& armed);

    // For the dialog's PreTranslateKey, with the event's virtual-key code:
    // true when the key event belongs to the capture (every key while
    // armed, every key but those that operate the dialog at rest); a press
    // is offered to onKey.
    bool CaptureWindowKey(const QKeyEvent& event, std::uint8_t vk);
    // For the dialog's keyboard-hook message (1025); `global`: the hook
    // sees the whole desktop. A press that a global hook reports while armed and while none of this
    // program's windows has the keyboard (a key typed into another program)
    // is offered to onKey. Keys typed into the program come as its own key
    // events, which decide whether the capture or the dialog gets them; the
    // hook's report of the same key is dropped.
    void CaptureHookKey(WParam vk, LParam eventWord, bool global);

    void Draw(QPainter& p, const Rect& clip) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;

private:
    void Offer(std::uint8_t vk);
    void SetArmed(bool armed);

    bool armed_ = true;
    QString restingName_;
    QString armedName_;
};

}  // namespace vantor
