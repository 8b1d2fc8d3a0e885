// The number boxes of the dialogs take digits only. A typed character that
// is no digit is answered with a notice by the dialog and never reaches the
// box (a stray letter would otherwise turn the number into 0), and pasted
// text is held to digits too.
#pragma once

class QKeyEvent;

namespace vantor {

class CEditBox;

// True for a key press that types a character other than a digit or
// Backspace. Keys that type nothing (arrows, Delete, Home, End, Tab) are not.
bool IsTypedNonDigit(const QKeyEvent& e);

// The box refuses any text that is not all digits (what a paste may bring).
void AcceptDigitsOnly(CEditBox& box);

}  // namespace vantor
