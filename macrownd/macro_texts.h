// The language entries of the macro windows. The set list's add and delete
// entries are the program's own fixed texts, the same in every language.
#pragma once

namespace vantor::macro_text {

inline constexpr int kOk = 4;
inline constexpr int kCancel = 5;
inline constexpr int kNoticeTitle = 150;
inline constexpr int kDigitsOnly = 175;

// Manager labels and buttons.
inline constexpr int kTitle = 200;
inline constexpr int kSetLabel = 201;
inline constexpr int kMacrosLabel = 202;
inline constexpr int kActionsLabel = 203;
inline constexpr int kRecord = 204;
inline constexpr int kStop = 205;
inline constexpr int kRecordDelays = 206;
inline constexpr int kPlayback = 207;
inline constexpr int kLoopWhileHeld = 208;
inline constexpr int kLoopUntilPressedAgain = 209;
inline constexpr int kLoopCounted = 210;
inline constexpr int kInsert = 211;
inline constexpr int kNew = 212;
inline constexpr int kDelete = 213;
inline constexpr int kEdit = 214;
inline constexpr int kExport = 216;
inline constexpr int kImport = 217;
// What a screen reader calls the controls without a caption of their own.
inline constexpr int kMacroScrollName = 442;
inline constexpr int kActionScrollName = 443;
inline constexpr int kLoopCountName = 444;
// A key or button row of the action list, its marker said (%1 the key).
inline constexpr int kPressedRowName = 422;
inline constexpr int kReleasedRowName = 423;
// The insert-action choices 0-8, in popup order.
inline constexpr int kFirstInsertChoice = 218;
// Status line while recording.
inline constexpr int kRecordingEverywhere = 229;
inline constexpr int kRecordingHere = 230;
inline constexpr int kRecordingX11Programs = 417;  // Xwayland: X11 programs' keys too
// Said once per opening of the manager, the first time recording starts on a
// desktop whose keys the recorder cannot all see.
inline constexpr int kMissesOtherPrograms = 415;
inline constexpr int kMissesWaylandPrograms = 416;

// Notices.
inline constexpr int kNoSetTitle = 424;
inline constexpr int kNoSet = 445;
inline constexpr int kSelectMacro = 231;
inline constexpr int kSelectAction = 232;
inline constexpr int kCommandLimit = 233;
inline constexpr int kRecordingLimit = 234;
inline constexpr int kConfirmDeleteMacro = 235;  // %1: the macro's name
inline constexpr int kMouseStepNotEditable = 236;
inline constexpr int kKeyNotUsable = 237;
inline constexpr int kSlotsFull = 243;
inline constexpr int kSetExists = 244;
inline constexpr int kSetNameEmpty = 245;
inline constexpr int kNoSuchSet = 246;
inline constexpr int kImportFailed = 247;    // %1: the file
inline constexpr int kSaveFailed = 248;      // %1: the file
inline constexpr int kExportFailed = 249;    // %1: the file
inline constexpr int kLibraryDamaged = 250;  // %1: where the damaged file is kept
inline constexpr int kCloseUnsaved = 251;
// Buttons that would lose their macro: the sentence (%1 the list), one
// button (%1 its profile's name, %2 its number), the list's separator, and
// the questions of a rename (%1 the old name, %2 the new) and a set's delete.
inline constexpr int kButtonsLoseMacro = 410;
inline constexpr int kProfileButton = 411;
inline constexpr int kListSeparator = 412;
inline constexpr int kConfirmRenameMacro = 413;
inline constexpr int kConfirmDeleteSet = 414;

// Macro name dialogs.
inline constexpr int kRenameMacroPrompt = 238;
inline constexpr int kNewMacroPrompt = 239;
inline constexpr int kNameTooLong = 240;
inline constexpr int kNameExists = 241;
inline constexpr int kNameEmpty = 242;
inline constexpr int kNameUnseen = 258;  // macro and set names alike
inline constexpr int kSetNameTooLong = 259;
// The set dialogs' prompts: the name of a new set, of the set to delete.
inline constexpr int kAddSetPrompt = 420;
inline constexpr int kDeleteSetPrompt = 421;

// Action dialogs.
inline constexpr int kKeyTitle = 252;
inline constexpr int kDelayTitle = 253;
// Movement titles by direction: left, right, up, down.
inline constexpr int kFirstMoveTitle = 254;

}  // namespace vantor::macro_text
