// The start-up load of the settings folder that both programs make: the
// configuration with its five profiles and the main macro library. A file
// this user may not read stops the load before anything is written (losing
// what it holds to defaults would be worse than not starting); a damaged
// file replaced by defaults is kept beside itself and told once.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/folder_lock.h"
#include "app/language_table.h"
#include "macro/macro_library.h"
#include "macro/macro_shelf.h"
#include "model/settings_model.h"

namespace vantor {

struct SettingsStart {
    LoadRefusal refusal;               // set when nothing could be loaded
    std::vector<std::string> notices;  // the damage replaced by defaults, each once

    explicit operator bool() const { return !refusal; }
};

// "cannot read FILE: REASON", the line both programs show for a refusal.
std::string describeRefusal(const LoadRefusal& refusal);

// Checks the macro library, config.ini and the slot files for readability
// first, then loads the model (loadAppConfig) and the library
// (loadMainMacroLibrary). On a refusal neither file nor model is changed.
// `lock` is the caller's lock of `dataFolder`: while it is held no other
// program of ours saves there, so every temporary file a killed save left
// behind is removed, whatever its age.
SettingsStart loadSettingsFolder(SettingsModel& model, MacroLibrary& macros,
                                 const LanguageTable& language,
                                 const std::filesystem::path& dataFolder,
                                 const std::filesystem::path& macroFile, const FolderLock& lock);
// The same into the program's macro shelf (its file is the library's).
SettingsStart loadSettingsFolder(SettingsModel& model, MacroShelf& macros,
                                 const LanguageTable& language,
                                 const std::filesystem::path& dataFolder, const FolderLock& lock);

}  // namespace vantor
