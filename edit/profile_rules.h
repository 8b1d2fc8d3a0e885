// The profile rules over the whole settings model: switching the current
// profile, renaming, adding the next hidden profile to the shown set,
// removing one from it, import, export and reset. Profiles are 0-4.
#pragma once

#include <filesystem>
#include <string>

#include "app/language_table.h"
#include "edit/edit_result.h"
#include "model/settings_model.h"

namespace vantor::edit {

inline constexpr std::size_t kMaxProfileNameLength = 24;

// Profile names: 1-24 characters on one line (spaces count; nothing is
// trimmed) that the user can see (unseenNameProblem: not only blanks, no
// control or direction characters, valid text). The name is one line of the
// profile file and one row of the profile list.
enum class ProfileNameProblem { None, Empty, TooLong, LineBreak, Unseen };
ProfileNameProblem profileNameProblem(std::u16string_view name);
// Empty when the name can be stored; else why not.
std::string checkProfileName(std::u16string_view name);

// Makes a shown profile current; its keys and settings are to be written
// (not its power settings).
EditResult switchProfile(SettingsModel& model, int profile);
EditResult renameProfile(SettingsModel& model, int profile, std::u16string_view name);
// Resets the first hidden profile to its defaults, names it and shows it.
// Returns which profile that was through `added`.
EditResult addProfile(SettingsModel& model, std::u16string_view name, const LanguageTable& language,
                      int* added = nullptr);
// Takes a shown profile other than the current one out of the shown set: the
// ones after it move forward and it goes to the end of the list.
EditResult removeProfile(SettingsModel& model, int profile);
// What an import met, for a caller that words it itself (the window, in its
// language); the result's message is the command line's English.
enum class ImportProblem { None, CannotOpen, NotAProfile, NoPrimaryClick, NoDpiLevel };
struct ImportDetails {
    ImportProblem problem = ImportProblem::None;
    // Imported, but its current DPI level named no enabled level: the first
    // enabled level was made current, as the next load would have done.
    bool currentLevelRepaired = false;
};
// Reads a profile file into the profile; a file that does not read, or a
// profile without a left click or an enabled DPI level, changes nothing.
// Nothing is to be written to the mouse.
EditResult importProfile(SettingsModel& model, int profile, const std::filesystem::path& file,
                         ImportDetails* details = nullptr);
EditResult exportProfile(const SettingsModel& model, int profile,
                         const std::filesystem::path& file);
// Factory defaults, keeping the profile's name. The current profile's groups
// are all to be written.
EditResult resetProfile(SettingsModel& model, int profile, const LanguageTable& language);

// Positions 0 .. ProfileShowCount - 1 of the show list.
bool profileShown(const AppConfig& config, int profile);

}  // namespace vantor::edit
