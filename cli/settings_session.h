// SettingsSession: everything vantorctl reads at start, as the desktop
// program reads it: the folders (with --config-dir), the language table,
// the macro library, the configuration with the five profiles, and the DPI
// step table of the configured sensor.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/app_folders.h"
#include "app/folder_lock.h"
#include "app/language_table.h"
#include "app/ui_font.h"
#include "cli/global_options.h"
#include "device/dpi_step_table.h"
#include "macro/macro_shelf.h"
#include "model/settings_model.h"

namespace vantor::ctl {

// How long a run waits for another program that holds the settings folder.
inline constexpr std::chrono::seconds kFolderLockWait{3};

struct SettingsSession {
    GlobalOptions options;
    FolderLock lock;  // held from the load to the end of the run
    AppFolders folders;
    LanguageTable language;
    UiFont font;
    MacroShelf macros;  // the library, its file and the device macro list
    SettingsModel model;
    DpiStepTable steps;

    ProfileSettings& current() { return model.store.current(); }
};

// The folders of a run (--config-dir, or the virtual mouse's own settings
// with --device sim); throws a failure when they cannot be used.
AppFolders settingsFolders(const GlobalOptions& options);

// Throws a failure when the user data folder cannot be used, or another
// program still holds it after kFolderLockWait.
std::unique_ptr<SettingsSession> loadSettingsSession(const GlobalOptions& options);

// The configuration and the five profiles; throws a failure naming what could
// not be written.
void saveAll(SettingsSession& session);

}  // namespace vantor::ctl
