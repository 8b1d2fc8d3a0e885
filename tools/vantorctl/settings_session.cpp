#include "tools/vantorctl/settings_session.h"

#include "app/language_loader.h"
#include "macro/macro_library_file.h"
#include "tools/vantorctl/ctl_error.h"

namespace vantor::ctl {

std::unique_ptr<SettingsSession> loadSettingsSession(const GlobalOptions& options) {
    auto s = std::make_unique<SettingsSession>();
    s->options = options;
    const FolderResolution resolved =
        resolveAppFolders(currentExecutableFolder(), currentFolderEnvironment(), options.configDir);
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
        failure("cannot write " + session.model.configFile.string());
    if (!saveAllProfiles(session.model))
        failure("cannot write the profile files in " + session.folders.userDataFolder.string());
}

}  // namespace vantor::ctl
