// Opens the desktop's own mouse settings: the program findMouseSettingsCommand
// picks for XDG_CURRENT_DESKTOP and PATH, started detached so it outlives a
// closed window and never blocks the user-interface thread.
#pragma once

#include <QString>

namespace vantor {

class LanguageTable;

// Language entries of the notice shown when the settings cannot be opened.
inline constexpr int kNoMouseSettingsText = 490;      // followed by the programs looked for
inline constexpr int kMouseSettingsFailedText = 491;  // followed by the program

// True when the settings program was started. Otherwise false, and *whyNot
// (when given) holds the notice text: which programs were looked for, or
// which one failed to start.
bool openSystemMouseSettings(const LanguageTable& language, QString* whyNot);

}  // namespace vantor
