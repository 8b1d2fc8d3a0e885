// AppFolders: where the program finds its shipped files and keeps the user's.
//
// Resource folder: skins/ and the shipped config/ files (language files and
// selector). Beside the executable in a build tree or a portable copy; once
// installed, <prefix>/share/vantor.
//
// User data folder: config.ini, the profiles and the macro library. config/
// beside the executable when that folder exists and is writable; otherwise
// $XDG_CONFIG_HOME/vantor, or ~/.config/vantor. An explicit folder
// (--config-dir DIR) overrides both. The folder is created when missing.
//
// Nothing here reads argv: each program parses its own options and passes the
// override in, so the desktop program and the command-line tool agree.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

// The environment values the folder choice depends on; unset is nullopt.
struct FolderEnvironment {
    std::optional<std::string> xdgConfigHome;
    std::optional<std::string> home;
    std::optional<std::string> xdgStateHome{};  // {}: braced lists may leave it out
};

struct AppFolders {
    std::filesystem::path executableFolder;
    std::filesystem::path resourceFolder;  // holds skins/ and config/
    std::filesystem::path userDataFolder;  // holds config.ini, *.psf, *.mlf

    // The shipped config/ folder inside the resource folder.
    std::filesystem::path shippedConfigFolder() const { return resourceFolder / "config"; }
    // Where the language selector and files are looked up, in order: the user
    // data folder, then the shipped config folder (once when they coincide).
    std::vector<std::filesystem::path> languageFolders() const;
};

struct FolderResolution {
    AppFolders folders;
    // Empty when the user data folder exists (or was created) and is writable.
    // Otherwise says which folder and why; `folders` is still filled in so a
    // caller may go on read-only.
    std::string error;
    bool ok() const { return error.empty(); }
};

// Chooses the folders for an executable in `executableFolder`.
FolderResolution resolveAppFolders(const std::filesystem::path& executableFolder,
                                   const FolderEnvironment& environment,
                                   const std::optional<std::filesystem::path>& configDirOverride);

// The resource folder alone: `executableFolder` when it holds skins/ or
// config/, else the installed share folder relative to it.
std::filesystem::path resourceFolderFor(const std::filesystem::path& executableFolder);

// The settings folder of the virtual mouse (`vantor --demo`, `vantorctl
// --device sim`), kept apart from the user's real settings:
// $XDG_STATE_HOME/vantor/sim, or ~/.local/state/vantor/sim (a relative or empty
// XDG_STATE_HOME is ignored). Empty with an error text when neither variable
// gives a folder. Nothing is created here; resolveAppFolders takes it as the
// override and creates it.
struct DemoFolder {
    std::filesystem::path folder;
    std::string error;
};
DemoFolder demoDataFolder(const FolderEnvironment& environment);

// The user data folder option, taken out of a program's arguments so that
// every program spells it alike: "--config-dir DIR" or "--config-dir=DIR".
struct ConfigDirOption {
    std::optional<std::filesystem::path> folder;  // the override, when given
    std::vector<std::string> otherArguments;      // everything else, in order
    std::string error;                            // a missing value or a repeat
};
ConfigDirOption takeConfigDirOption(const std::vector<std::string>& arguments);

// Where the install that holds an executable in `executableFolder` put the
// udev rule: /usr/lib/udev/rules.d beside /usr/bin (the package, an install to
// /usr), /etc/udev/rules.d for any other prefix or a build tree, as the install
// chooses it; the folder the build was configured with when one was given.
std::filesystem::path udevRulesFolderFor(const std::filesystem::path& executableFolder);

// $XDG_CONFIG_HOME, $HOME and $XDG_STATE_HOME of this process.
FolderEnvironment currentFolderEnvironment();
// The folder of the running executable (from /proc/self/exe); empty if unknown.
std::filesystem::path currentExecutableFolder();

}  // namespace vantor
