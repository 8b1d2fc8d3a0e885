/*
 * Decides where the program reads its shipped files and where it keeps the user's. It works from
 * the executable's folder, three environment values and an optional --config-dir.
 * resolveAppFolders gets the resource folder from resourceFolderFor. It takes the user data folder
 * from the override, else a writable config/ beside the executable, else the XDG or HOME base, and
 * prepareUserDataFolder then creates and tests that folder, turning any problem into the error
 * text. takeConfigDirOption and currentFolderEnvironment supply its inputs, and demoDataFolder
 * only names a folder that the caller passes back as the override.
 */
#include "app/app_folders.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "app/install_layout.h"

namespace vantor {

namespace {

namespace fs = std::filesystem;

bool isDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// Writable for this process: the same test the kernel makes on create and
// rename (root passes it on any local folder).
bool isWritableDirectory(const fs::path& p) {
    // Both bits are required: W_OK to add or rename entries, X_OK to reach them by name.
    return isDirectory(p) && ::access(p.c_str(), W_OK | X_OK) == 0;
}

// Creates `folder` when missing; an error text when it is unusable.
std::string prepareUserDataFolder(const fs::path& folder) {
    std::error_code ec;
    // fs::status follows links, so a link to a folder passes as a folder; any state other than
    // existing leads to the create attempt.
    const auto status = fs::status(folder, ec);
    if (fs::exists(status)) {
        if (!fs::is_directory(status))
            return "the user data folder " + folder.string() + " exists but is not a folder";
    } else {
        fs::create_directories(folder, ec);
        if (ec)
            return "cannot create the user data folder " + folder.string() + ": " + ec.message();
    }
    // Runs in both branches; for a folder that already existed this is the only permission check,
    // and errno from the failed access supplies the reason.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "the user data folder " + folder.string() +
               " is not writable: " + std::strerror(errno);
    return {};
}

// An XDG base directory variable, or nothing when it is unset, empty or
// relative (the XDG Base Directory rule).
std::optional<fs::path> xdgBase(const std::optional<std::string>& value) {
    // Example: "" and "relative/xdg" both give nullopt, so the caller falls back to HOME.
    if (value && !value->empty() && fs::path(*value).is_absolute())
        return fs::path(*value);
    return std::nullopt;
}

}  // namespace

std::vector<fs::path> AppFolders::languageFolders() const {
    // An unresolved user folder is empty and would mean the working folder.
    std::vector<fs::path> out;
    if (!userDataFolder.empty())
        out.push_back(userDataFolder);
    const fs::path shipped = shippedConfigFolder();
    std::error_code ec;
    // fs::equivalent sets ec and yields false when either path is missing, so the lexical
    // comparison also runs; in a build tree both are exe/config and the folder is listed once.
    if (!fs::equivalent(shipped, userDataFolder, ec) &&
        shipped.lexically_normal() != userDataFolder.lexically_normal())
        out.push_back(shipped);
    return out;
}

fs::path resourceFolderFor(const fs::path& executableFolder) {
    // Either subfolder marks a build tree or portable copy; otherwise the installed layout
    // applies, where the tests expect prefix/bin to give prefix/share/vantor.
    if (isDirectory(executableFolder / "skins") || isDirectory(executableFolder / "config"))
        return executableFolder;
    return (executableFolder / kInstalledResourceFolder).lexically_normal();
}

FolderResolution resolveAppFolders(const fs::path& executableFolder,
                                   const FolderEnvironment& environment,
                                   const std::optional<fs::path>& configDirOverride) {
    FolderResolution result;
    AppFolders& f = result.folders;
    f.executableFolder = executableFolder;
    f.resourceFolder = resourceFolderFor(executableFolder);

    if (configDirOverride) {
        // An empty override returns at once with userDataFolder left empty and nothing created.
        if (configDirOverride->empty()) {
            result.error = "--config-dir needs a folder";
            return result;
        }
        std::error_code ec;
        // A relative override is resolved against the working folder, e.g. "rel" run from /r gives
        // /r/rel; if that fails the path is kept as given.
        f.userDataFolder = fs::absolute(*configDirOverride, ec).lexically_normal();
        if (ec)
            f.userDataFolder = *configDirOverride;
    } else if (const fs::path beside = executableFolder / "config"; isWritableDirectory(beside)) {
        f.userDataFolder = beside;
    } else {
        fs::path base;
        if (const auto xdg = xdgBase(environment.xdgConfigHome)) {
            base = *xdg;
        } else if (environment.home && !environment.home->empty()) {
            base = fs::path(*environment.home) / ".config";
        } else {
            result.error =
                "no user data folder: " + (executableFolder / "config").string() +
                " is not writable and neither XDG_CONFIG_HOME nor HOME is set (use --config-dir)";
            return result;
        }
        f.userDataFolder = base / "vantor";
    }
    // Every chosen folder, override included, is created and tested here; the folders stay filled
    // in even when an error comes back.
    result.error = prepareUserDataFolder(f.userDataFolder);
    return result;
}

DemoFolder demoDataFolder(const FolderEnvironment& environment) {
    if (const auto xdg = xdgBase(environment.xdgStateHome))
        return {*xdg / "vantor" / "sim", {}};
    if (environment.home && !environment.home->empty())
        return {fs::path(*environment.home) / ".local" / "state" / "vantor" / "sim", {}};
    return {{},
            "no folder for the virtual mouse's settings: neither XDG_STATE_HOME nor HOME is set "
            "(use --config-dir)"};
}

ConfigDirOption takeConfigDirOption(const std::vector<std::string>& arguments) {
    static constexpr std::string_view kName = "--config-dir";
    ConfigDirOption out;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        std::optional<std::string> value;
        // A bare --config-dir takes the next argument whatever it holds; e.g. {"--config-dir=a",
        // "--config-dir", "b"} stops at the second with the repeat error.
        if (arg == kName) {
            if (i + 1 == arguments.size()) {
                out.error = "--config-dir needs a folder";
                return out;
            }
            value = arguments[++i];
        } else if (arg.starts_with(kName) && arg.size() > kName.size() &&
                   arg[kName.size()] == '=') {
            value = arg.substr(kName.size() + 1);
        } else {
            out.otherArguments.push_back(arg);
            continue;
        }
        if (value->empty()) {
            out.error = "--config-dir needs a folder";
            return out;
        }
        if (out.folder) {
            out.error = "--config-dir is given twice";
            return out;
        }
        out.folder = *value;
    }
    return out;
}

FolderEnvironment currentFolderEnvironment() {
    FolderEnvironment env;
    if (const char* v = std::getenv("XDG_CONFIG_HOME"))
        env.xdgConfigHome = v;
    if (const char* v = std::getenv("HOME"))
        env.home = v;
    if (const char* v = std::getenv("XDG_STATE_HOME"))
        env.xdgStateHome = v;
    return env;
}

fs::path udevRulesFolderFor(const fs::path& executableFolder) {
    // A non-empty configured folder is returned for every executable folder.
    if (*kConfiguredUdevRulesFolder != '\0')
        return kConfiguredUdevRulesFolder;
    fs::path folder = executableFolder.lexically_normal();
    // lexically_normal keeps a trailing separator, leaving no filename; taking the parent makes
    // "/usr/bin/" compare equal to "/usr/bin".
    if (!folder.has_filename())  // "/usr/bin/"
        folder = folder.parent_path();
    if (folder == "/usr/bin")
        return "/usr/lib/udev/rules.d";
    return "/etc/udev/rules.d";
}

fs::path currentExecutableFolder() {
    std::error_code ec;
    // On failure the result is an empty path rather than an exception.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace vantor
