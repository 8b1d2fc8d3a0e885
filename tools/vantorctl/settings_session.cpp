#include "tools/vantorctl/settings_session.h"

#include "app/language_loader.h"
#include "macro/macro_library_file.h"
#include "tools/vantorctl/ctl_error.h"
#include "tools/vantorctl/write_failure.h"

namespace vantor::ctl {

std::unique_ptr<SettingsSession> loadSettingsSession(const GlobalOptions& options) {
    auto s = std::make_unique<SettingsSession>();
    s->options = options;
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
    s->folders = resolved.folders;
    // Without a language file the names stay empty; every setting still works.
    LoadLanguage(s->folders.languageFolders(), 1, s->language, s->font);
    s->macroFile = s->folders.userDataFolder / kMacroLibraryFileName;
    loadMainMacroLibrary(s->macros, s->macroFile);
    loadAppConfig(s->model, s->language, s->folders.userDataFolder);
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
