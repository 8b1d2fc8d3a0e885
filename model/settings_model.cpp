#include "model/settings_model.h"

#include "app/damaged_file.h"
#include "app/readable_file.h"
#include "app/stdio_file_ex.h"
#include "app/text.h"
#include "model/profile_defaults.h"
#include "model/stored_text.h"

namespace vantor {

namespace {

// A save takes well under a second; a temporary file this old was left by a
// save that was killed.
constexpr std::chrono::minutes kStaleTemporaryAge{5};

std::uint16_t complement(SensorId sensor) {
    return static_cast<std::uint16_t>(~sensor & 0xFFFF);
}

}  // namespace

std::filesystem::path configFilePath(const std::filesystem::path& dataFolder) {
    return dataFolder / std::filesystem::path(std::u16string(kConfigFileName));
}

ConfigLoadResult loadAppConfig(SettingsModel& model, const LanguageTable& language,
                               const std::filesystem::path& dataFolder) {
    ConfigLoadResult result;
    model.configFile = configFilePath(dataFolder);
    model.store.currentProfile = 0;

    // Pairs a short file lacks keep these defaults.
    AppConfig config = AppConfig::defaults(dataFolder);
    result.file = parseAppConfigFile(model.configFile, config);
    config.settleSlotPaths();
    // A file this user may not read (after a run as another user, say) is not
    // damaged: nothing is replaced, and the caller says which file and why.
    if (result.file.error == ConfigReadError::Unreadable) {
        result.refusal = {model.configFile, toUtf8(describeConfigError(result.file.error))};
        return result;
    }
    for (int n = 0; n < kProfileCount; ++n) {
        const std::filesystem::path path = config.slotPath(n);
        if (const FileCheck check = checkReadableFile(path, kMaxSettingsFileBytes);
            check == FileCheck::Unreadable || check == FileCheck::NotARegularFile) {
            result.refusal = {path, describeFileCheck(check)};
            return result;
        }
    }
    model.config = std::move(config);
    removeStaleTemporaryFiles(dataFolder, kSettingsFileExtensions, kStaleTemporaryAge);
    if (!result.file) {
        if (result.file.error != ConfigReadError::CannotOpen) {
            result.keptCopy = keepDamagedFile(model.configFile, kMaxSettingsFileBytes);
            result.keptDamaged = !result.keptCopy.empty();
        }
        model.config = AppConfig::defaults(dataFolder);
        writeAppConfig(model.config, model.configFile);
        model.sensor = model.config.sensor();
        // A lost configuration must not take the profiles with it: a slot file
        // that still reads is kept; the others are reset and written.
        for (int n = 0; n < kProfileCount; ++n) {
            const std::filesystem::path path = model.config.slotPath(n);
            ProfileSettings& profile = model.store.profiles[static_cast<std::size_t>(n)];
            ProfileSettings scratch;
            const ProfileReadResult existing = parseProfileFile(path, scratch);
            if (existing)
                continue;
            // A missing slot file is simply created; damage is remembered to be told.
            if (existing.error != ProfileReadError::CannotOpen) {
                ProfileReadResult& told = result.profiles[static_cast<std::size_t>(n)];
                told = existing;
                told.keptCopy = keepDamagedFile(path, kMaxSettingsFileBytes);
                told.keptDamaged = !told.keptCopy.empty();
                told.rewritten = true;
            }
            resetProfileDefaults(profile, n, language, model.sensor);
            writeProfile(profile, path);
        }
        result.defaultsWritten = true;
    }

    // The sensor is taken before the profiles, so a profile that has to be
    // reset gets the DPI codes of the configured sensor.
    model.sensor = model.config.sensor();
    for (int n = 0; n < kProfileCount; ++n) {
        const std::filesystem::path path = model.config.slotPath(n);
        ProfileReadResult& told = result.profiles[static_cast<std::size_t>(n)];
        // What the lost configuration's pass found is what the user is told.
        if (!told) {
            readProfile(model.store.profiles[static_cast<std::size_t>(n)], path,
                        ProfileSlotContext{n, path, language, model.sensor});
            continue;
        }
        told = readProfile(model.store.profiles[static_cast<std::size_t>(n)], path,
                           ProfileSlotContext{n, path, language, model.sensor});
    }

    for (int n = 0; n < kProfileCount; ++n)
        result.repairs[static_cast<std::size_t>(n)] =
            makeProfileUsable(model.store.profiles[static_cast<std::size_t>(n)], language);

    if (complement(model.config.preST()) != model.sensor) {
        // Still profile 0 here, so the saved configuration opens on profile 0.
        model.config.setPreST(complement(model.sensor));
        saveAppConfig(model);
        for (ProfileSettings& profile : model.store.profiles)
            applySensorDpiDefaults(profile, model.sensor);
        saveAllProfiles(model);
        result.sensorChanged = true;
    }
    model.store.currentProfile = model.config.currentProfile();
    return result;
}

namespace {

std::string damageNotice(const std::filesystem::path& file, std::u16string_view reason, int line,
                         const KeptFile& keptCopy) {
    std::string text = file.string() + " was damaged (" + toUtf8(reason);
    if (line > 0)
        text += ", line " + std::to_string(line);
    text += "); ";
    text += keptCopy.empty() ? "no copy could be kept; " : describeKeptFile(keptCopy) + "; ";
    return text + "the defaults replace it";
}

}  // namespace

std::vector<std::string> damageNotices(const ConfigLoadResult& result, const SettingsModel& model) {
    std::vector<std::string> notices;
    const auto damaged = [](auto error, auto missing) {
        return error != decltype(error){} && error != missing;
    };
    if (damaged(result.file.error, ConfigReadError::CannotOpen))
        notices.push_back(damageNotice(model.configFile, describeConfigError(result.file.error),
                                       result.file.line, result.keptCopy));
    for (int n = 0; n < kProfileCount; ++n) {
        const ProfileReadResult& told = result.profiles[static_cast<std::size_t>(n)];
        if (damaged(told.error, ProfileReadError::CannotOpen))
            notices.push_back(damageNotice(model.config.slotPath(n),
                                           describeProfileError(told.error), told.line,
                                           told.keptCopy));
        if (const UsabilityRepair& repair = result.repairs[static_cast<std::size_t>(n)])
            notices.push_back(model.config.slotPath(n).string() + ": " + describeRepair(repair));
    }
    return notices;
}

FileText appConfigText(SettingsModel& model) {
    model.config.setCurrentProfile(model.store.currentIndex());
    return {model.configFile, formatAppConfig(model.config)};
}

std::vector<FileText> profileTexts(const SettingsModel& model) {
    std::vector<FileText> files;
    files.reserve(kProfileCount);
    for (int n = 0; n < kProfileCount; ++n)
        files.push_back({model.config.slotPath(n),
                         formatProfile(model.store.profiles[static_cast<std::size_t>(n)])});
    return files;
}

std::vector<FileText> settingsTexts(SettingsModel& model) {
    std::vector<FileText> files{appConfigText(model)};
    for (FileText& profile : profileTexts(model))
        files.push_back(std::move(profile));
    return files;
}

bool saveAppConfig(SettingsModel& model) {
    const FileText file = appConfigText(model);
    return updateTextFile(file.path, file.text);
}

bool saveAllProfiles(const SettingsModel& model) {
    // A failed file does not stop the others.
    bool ok = true;
    for (const FileText& file : profileTexts(model))
        ok = updateTextFile(file.path, file.text) && ok;
    return ok;
}

bool saveSettings(SettingsModel& model) {
    const bool config = saveAppConfig(model);
    return saveAllProfiles(model) && config;
}

void rebaseOnSensor(SettingsModel& model, SensorId sensor) {
    model.sensor = sensor;
    model.config.setSensor(sensor);
    model.config.setPreST(complement(sensor));
    for (ProfileSettings& profile : model.store.profiles)
        applySensorDpiDefaults(profile, sensor);
}

bool adoptSensor(SettingsModel& model, SensorId sensor) {
    rebaseOnSensor(model, sensor);
    return saveSettings(model);
}

}  // namespace vantor
