/*
 * Loads the settings folder at start-up in an order that puts every refusal before any write. The
 * macro file's readability is checked first, then loadAppConfig runs, then leftover temporary
 * files are cleared, and only then is the macro library read. A refusal returns at once with its
 * file and reason; otherwise damage notices from the library and the configuration are gathered
 * into the result. The MacroShelf overload runs the same load inside the shelf's change(), with
 * the shelf's own file.
 */
#include "model/settings_start.h"

#include "app/readable_file.h"
#include "app/stdio_file_ex.h"
#include "app/text.h"
#include "macro/macro_library_file.h"

namespace vantor {

std::string describeRefusal(const LoadRefusal& refusal) {
    return "cannot read " + refusal.file.string() + ": " + refusal.reason;
}

SettingsStart loadSettingsFolder(SettingsModel& model, MacroLibrary& macros,
                                 const LanguageTable& language,
                                 const std::filesystem::path& dataFolder,
                                 const std::filesystem::path& macroFile, const FolderLock& lock) {
    SettingsStart start;
    // The library is only read after the configuration, which may write its
    // defaults: so its readability is known before anything is written.
    if (const FileCheck check = checkReadableFile(macroFile);
        check == FileCheck::Unreadable || check == FileCheck::NotARegularFile) {
        // Only these two results refuse; any other result of checkReadableFile lets the load go
        // on.
        start.refusal = {macroFile, describeFileCheck(check)};
        return start;
    }
    const ConfigLoadResult loaded = loadAppConfig(model, language, dataFolder);
    if (loaded.refusal) {
        start.refusal = loaded.refusal;
        return start;
    }
    // equivalent reports errors through ec, so a folder that cannot be compared skips the cleanup
    // instead of throwing.
    std::error_code ec;
    if (lock.held() && std::filesystem::equivalent(lock.folder(), dataFolder, ec))
        removeStaleTemporaryFiles(dataFolder, kSettingsFileExtensions, std::chrono::seconds(0));
    const MacroFileResult library = loadMainMacroLibrary(macros, macroFile);
    // Only an unreadable library refuses; other errors reach the damage notice below.
    if (library.error == MacroFileError::Unreadable) {
        start.refusal = {macroFile, toUtf8(describeMacroFileError(library.error))};
        return start;
    }
    if (std::string notice = macroDamageNotice(library, macroFile); !notice.empty())
        start.notices.push_back(std::move(notice));
    // Library notices come first, then the configuration's.
    for (std::string& notice : damageNotices(loaded, model))
        start.notices.push_back(std::move(notice));
    return start;
}

SettingsStart loadSettingsFolder(SettingsModel& model, MacroShelf& macros,
                                 const LanguageTable& language,
                                 const std::filesystem::path& dataFolder, const FolderLock& lock) {
    return macros.change([&](MacroLibrary& library) {
        return loadSettingsFolder(model, library, language, dataFolder, macros.file(), lock);
    });
}

}  // namespace vantor
