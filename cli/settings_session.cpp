#include "cli/settings_session.h"

#include <cstdio>

#include "app/language_loader.h"
#include "app/text.h"
#include "app/write_failure.h"
#include "cli/ctl_error.h"
#include "cli/write_failure.h"
#include "macro/macro_library_file.h"
#include "model/settings_start.h"

namespace vantor::ctl {

AppFolders settingsFolders(const GlobalOptions& options) {
    const FolderEnvironment environment = currentFolderEnvironment();
    // The virtual mouse keeps settings of its own, the demo's, unless a
    // folder is given: a trial run never changes the user's real profiles.
    std::optional<std::filesystem::path> dataFolder = options.configDir;
    if (!dataFolder && options.device == DeviceChoice::Sim) {
        const DemoFolder demo = demoDataFolder(environment);
        if (!demo.error.empty())
            failure(demo.error);
        dataFolder = demo.folder;
    }
    const FolderResolution resolved =
        resolveAppFolders(currentExecutableFolder(), environment, dataFolder);
    if (!resolved.ok())
        failure(resolved.error);
    return resolved.folders;
}

std::unique_ptr<SettingsSession> loadSettingsSession(const GlobalOptions& options) {
    auto s = std::make_unique<SettingsSession>();
    s->options = options;
    s->folders = settingsFolders(options);
    // One program at a time reads, changes and saves the folder, so two runs
    // started together both keep their change.
    s->lock = FolderLock::acquire(s->folders.userDataFolder, "vantorctl", kFolderLockWait);
    if (!s->lock.held())
        failure(s->lock.error());
    // Without a language file the names stay empty; every setting still works.
    LoadLanguage(s->folders.languageFolders(), 1, s->language, s->font);
    s->macros = MacroShelf(s->folders.userDataFolder / kMacroLibraryFileName);
    // A settings file this user may not read is refused before anything is
    // written; damage replaced by defaults is told once and the command runs.
    const SettingsStart start =
        loadSettingsFolder(s->model, s->macros, s->language, s->folders.userDataFolder, s->lock);
    if (!start)
        failure(describeRefusal(start.refusal));
    for (const std::string& notice : start.notices)
        std::fprintf(stderr, "vantorctl: %s\n", notice.c_str());
    BuildDpiStepTable(s->model.sensor, s->steps);
    return s;
}

void saveAll(SettingsSession& session) {
    if (!saveAppConfig(session.model))
        cannotWrite(session.model.configFile);
    if (!saveAllProfiles(session.model)) {
        // The saver only says that one of them failed: name the first that cannot be written.
        for (int slot = 0; slot < kProfileCount; ++slot)
            if (!writeFailureReason(session.model.config.slotPath(slot)).empty())
                cannotWrite(session.model.config.slotPath(slot));
        failure("cannot write the profile files in " + session.folders.userDataFolder.string());
    }
}

}  // namespace vantor::ctl
