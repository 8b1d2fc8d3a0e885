/*
 * Edits the set of profiles: which one is current, which are shown, their names, and import,
 * export and reset. The shown profiles are the first profileShowCount entries of the config's show
 * list. Add reveals the entry just after them, and remove moves a profile behind them. Every
 * operation first checks the profile number with badProfile. Results flag the config and profile
 * files for saving, and flag device groups for writing when the current profile's contents change.
 */
#include "edit/profile_rules.h"

#include <algorithm>

#include "app/name_rules.h"
#include "app/text.h"
#include "app/write_failure.h"
#include "model/profile_defaults.h"
#include "model/text_settings.h"

namespace vantor::edit {

namespace {

// An empty result means the number is usable. Otherwise it holds the refusal, worded 1-based, so
// -1 reads "profile 0".
std::optional<EditResult> badProfile(int profile) {
    if (profile >= 0 && profile < kProfileCount)
        return std::nullopt;
    return EditResult::refused(Refusal::OutOfRange, "profile " + std::to_string(profile + 1) +
                                                        " does not exist: the profiles are 1-5");
}

ProfileSettings& profileAt(SettingsModel& model, int profile) {
    return model.store.profiles[static_cast<std::size_t>(profile)];
}

int shownCount(const AppConfig& config) {
    // The clamp keeps a config count outside 0-5 from taking the loops past the show list.
    return std::clamp(config.profileShowCount(), 0, kProfileCount);
}

// Both files are flagged: the show list and its count live in the config, and the contents live in
// the profile files.
EditResult saved() {
    EditResult r;
    r.configChanged = true;
    r.profilesChanged = true;
    return r;
}

}  // namespace

ProfileNameProblem profileNameProblem(std::u16string_view name) {
    // The checks run in this order, so a name gets its first problem: empty, longer than
    // kMaxProfileNameLength UTF-16 units, a CR or LF, then anything unseenNameProblem reports.
    if (name.empty())
        return ProfileNameProblem::Empty;
    if (name.size() > kMaxProfileNameLength)
        return ProfileNameProblem::TooLong;
    if (name.find_first_of(u"\r\n") != std::u16string_view::npos)
        return ProfileNameProblem::LineBreak;
    if (!unseenNameProblem(name).empty())
        return ProfileNameProblem::Unseen;
    return ProfileNameProblem::None;
}

std::string checkProfileName(std::u16string_view name) {
    switch (profileNameProblem(name)) {
        case ProfileNameProblem::Empty:
            return "the profile name cannot be empty";
        case ProfileNameProblem::TooLong:
            return "the profile name has " + std::to_string(name.size()) +
                   " characters: at most 24 are allowed";
        case ProfileNameProblem::LineBreak:
            return "the profile name cannot hold a line break";
        case ProfileNameProblem::Unseen:
            return "the profile name cannot be used: " + unseenNameProblem(name);
        case ProfileNameProblem::None:
            break;
    }
    // An empty message means the name is accepted.
    return {};
}

bool profileShown(const AppConfig& config, int profile) {
    for (int pos = 0; pos < shownCount(config); ++pos)
        if (config.profileShowList(pos) == profile)
            return true;
    return false;
}

EditResult switchProfile(SettingsModel& model, int profile) {
    if (auto refused = badProfile(profile))
        return *refused;
    if (!profileShown(model.config, profile))
        return EditResult::refused(Refusal::NotShown, "profile " + std::to_string(profile + 1) +
                                                          " is not shown: add it first");
    // config.ini takes it from the store when it is saved.
    model.store.currentProfile = profile;
    // The keys and settings groups are flagged for the new current profile; the power group is
    // not.
    EditResult r;
    r.configChanged = true;
    r.pending.keys = true;
    r.pending.settings = true;
    return r;
}

EditResult renameProfile(SettingsModel& model, int profile, std::u16string_view name) {
    if (auto refused = badProfile(profile))
        return *refused;
    if (std::string why = checkProfileName(name); !why.empty())
        return EditResult::refused(Refusal::BadName, why);
    setTextValue(profileAt(model, profile), TextSetting::ProfileName, std::u16string(name));
    return saved();
}

EditResult addProfile(SettingsModel& model, std::u16string_view name, const LanguageTable& language,
                      int* added) {
    const int count = shownCount(model.config);
    if (count >= kProfileCount)
        return EditResult::refused(Refusal::AllShown,
                                   "all five profiles are shown: no profile can be added");
    if (std::string why = checkProfileName(name); !why.empty())
        return EditResult::refused(Refusal::BadName, why);
    // Position `count` holds the first hidden profile: with list {0, 2, 3, 4, 1} and count 2,
    // profile 3 is revealed.
    const int profile = model.config.profileShowList(count);
    if (auto refused = badProfile(profile))
        return *refused;
    ProfileSettings& p = profileAt(model, profile);
    // The revealed profile starts from defaults, so nothing from before its removal comes back.
    resetProfileDefaults(p, profile, language, model.sensor);
    setTextValue(p, TextSetting::ProfileName, std::u16string(name));
    model.config.setProfileShowCount(count + 1);
    if (added)
        *added = profile;
    EditResult r = saved();
    if (profile == model.store.currentIndex()) {
        // Showing the current profile again after a reset: the mouse must follow.
        r.pending.keys = r.pending.settings = r.pending.power = true;
    }
    return r;
}

EditResult removeProfile(SettingsModel& model, int profile) {
    if (auto refused = badProfile(profile))
        return *refused;
    if (profile == model.store.currentIndex())
        return EditResult::refused(Refusal::CurrentProfile,
                                   "profile " + std::to_string(profile + 1) +
                                       " is the current profile: switch to another one first");
    const int count = shownCount(model.config);
    int position = -1;
    for (int pos = 0; pos < count; ++pos)
        if (model.config.profileShowList(pos) == profile)
            position = pos;
    if (position < 0)
        return EditResult::refused(Refusal::NotShown,
                                   "profile " + std::to_string(profile + 1) + " is not shown");
    // Every later entry, hidden ones included, moves up one, and the profile goes last. For
    // example, list {0, 1, 2, 3, 4} with count 3 becomes {0, 2, 3, 4, 1} with count 2 when profile
    // 1 is removed, and the hidden order is kept.
    for (int pos = position; pos + 1 < kProfileCount; ++pos)
        model.config.setProfileShowList(pos, model.config.profileShowList(pos + 1));
    model.config.setProfileShowList(kProfileCount - 1, profile);
    model.config.setProfileShowCount(count - 1);
    return saved();
}

EditResult importProfile(SettingsModel& model, int profile, const std::filesystem::path& file,
                         ImportDetails* details) {
    ImportDetails unused;
    // `unused` absorbs the details when the caller passes none. `told` is cleared first, so no
    // earlier value remains.
    ImportDetails& told = details != nullptr ? *details : unused;
    told = {};
    if (auto refused = badProfile(profile))
        return *refused;
    // Parsing works on a copy of the current profile. The copy replaces the stored profile only
    // after every check passes, so a refused import changes nothing.
    ProfileSettings read = profileAt(model, profile);
    const ProfileReadResult result = parseProfileFile(file, read);
    if (!result) {
        // Any error other than failing to open or read the file means the file was read but is not
        // a profile.
        const bool opened = result.error != ProfileReadError::CannotOpen &&
                            result.error != ProfileReadError::Unreadable;
        told.problem = opened ? ImportProblem::NotAProfile : ImportProblem::CannotOpen;
        std::string why = toUtf8(describeProfileError(result.error));
        // The line number is added only when the parser reported one.
        if (result.line > 0)
            why += " (line " + std::to_string(result.line) + ")";
        return EditResult::refused(Refusal::FileFailed,
                                   "cannot import " + file.string() + ": " + why);
    }
    // A profile without a left click or an enabled DPI level would leave
    // the user unable to use the mouse once it is sent.
    if (const UsabilityProblem problem = usabilityProblem(read);
        problem != UsabilityProblem::None) {
        told.problem = problem == UsabilityProblem::NoPrimaryClick ? ImportProblem::NoPrimaryClick
                                                                   : ImportProblem::NoDpiLevel;
        return EditResult::refused(Refusal::FileFailed, "cannot import " + file.string() + ": " +
                                                            profileUsabilityProblem(read) +
                                                            ", so the mouse could not be used");
    }
    // Mended now, not at the next load: the profile may be sent before then.
    told.currentLevelRepaired = repairCurrentLevel(read.dpi);
    profileAt(model, profile) = std::move(read);
    return saved();
}

EditResult exportProfile(const SettingsModel& model, int profile,
                         const std::filesystem::path& file) {
    if (auto refused = badProfile(profile))
        return *refused;
    if (!writeProfile(model.store.profiles[static_cast<std::size_t>(profile)], file))
        return EditResult::refused(Refusal::FileFailed, cannotWriteMessage(file));
    // An export changes nothing, so no file or group is flagged.
    return EditResult{};
}

EditResult resetProfile(SettingsModel& model, int profile, const LanguageTable& language) {
    if (auto refused = badProfile(profile))
        return *refused;
    ProfileSettings& p = profileAt(model, profile);
    // The name survives the reset; everything else returns to the profile's defaults.
    const std::u16string name = textValue(p, TextSetting::ProfileName);
    resetProfileDefaults(p, profile, language, model.sensor);
    setTextValue(p, TextSetting::ProfileName, name);
    EditResult r = saved();
    // Only a reset of the current profile needs all three groups written.
    if (profile == model.store.currentIndex())
        r.pending.keys = r.pending.settings = r.pending.power = true;
    return r;
}

}  // namespace vantor::edit
