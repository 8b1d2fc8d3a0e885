// SettingsModel: the five profiles with the current-profile index, the
// mouse's sensor type and the configuration, kept in the user data folder
// (config.ini and the five slot files default0.psf ... default4.psf).
// loadAppConfig is the start-up driver of the whole model.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/damaged_file.h"
#include "app/language_table.h"
#include "model/app_config.h"
#include "model/config_file.h"
#include "model/profile_defaults.h"
#include "model/profile_file.h"
#include "model/profile_settings.h"
#include "model/text_file_update.h"

namespace vantor {

struct SettingsModel {
    ProfileStore store;
    SensorId sensor = kDefaultSensor;
    AppConfig config;
    std::filesystem::path configFile;  // DATA/config.ini once loaded
};

std::filesystem::path configFilePath(const std::filesystem::path& dataFolder);

// The endings of the files the programs save in the data folder (config.ini,
// the slot files, the macro library): their temporary files are ours.
inline const std::vector<std::string> kSettingsFileExtensions = {".ini", ".psf", ".mlf"};

// A settings file that exists but that this user may not read, or that is
// not a regular file: the load stops before it changes anything.
struct LoadRefusal {
    std::filesystem::path file;  // empty when nothing was refused
    std::string reason;

    explicit operator bool() const { return !file.empty(); }
};

struct ConfigLoadResult {
    LoadRefusal refusal;       // set when the load was refused
    ConfigReadResult file;     // how config.ini itself was read
    bool keptDamaged = false;  // a damaged config.ini was kept (keptCopy)
    KeptFile keptCopy;
    bool defaultsWritten = false;  // the default configuration replaced it
    std::array<ProfileReadResult, kProfileCount> profiles{};
    // Profiles that were read but would have left the mouse unusable, and
    // what was mended in them (saved with the next save).
    std::array<UsabilityRepair, kProfileCount> repairs{};
    bool sensorChanged = false;  // the DPI defaults were remade for a new sensor

    explicit operator bool() const { return static_cast<bool>(file) && !refusal; }
};

// Start-up: reads config.ini from the data folder (a file that is missing or
// bad is kept as .bad when present and replaced by the defaults; then every
// slot file that does not read is reset and written, while slot files that
// still read are kept), takes the sensor type, reads the five
// profiles from their slot files (each failed one is reset and rewritten), and
// when the sensor differs from the one the DPI defaults were made for
// ("PreST"), remakes the DPI defaults of all profiles and saves everything.
// Leaves the current profile at the configured index. Temporary files of
// saves killed before their rename (older than five minutes: a save of a
// program that holds the folder may be under way) are removed.
// When config.ini or a
// slot file exists but this user may not read it (or it is not a regular
// file), nothing is read or written: the model keeps what it held and the
// result's refusal names the file and the reason.
ConfigLoadResult loadAppConfig(SettingsModel& model, const LanguageTable& language,
                               const std::filesystem::path& dataFolder);

// One line for each damaged file the load replaced with defaults, naming the
// file, the fault and the kept copy (a missing file is no damage), and one
// for each profile it had to make usable: what the user is told once, on
// standard error or in a notice.
std::vector<std::string> damageNotices(const ConfigLoadResult& result, const SettingsModel& model);

// The texts of the delayed save, formatted without touching the disk, so the
// writing can happen elsewhere (the desktop program's saver thread).
// config.ini, after setting "CurrentProfile" from the store's current index,
// the one place the program keeps it.
FileText appConfigText(SettingsModel& model);
// The five slot files, slot 0 first, at their configured paths.
std::vector<FileText> profileTexts(const SettingsModel& model);
// Both: config.ini first, then slots 0-4.
std::vector<FileText> settingsTexts(SettingsModel& model);

// Sets "CurrentProfile" from the store's current index and writes config.ini.
// Saves leave a file that already holds exactly the new text as it is.
bool saveAppConfig(SettingsModel& model);
// Writes slots 0-4 in order to their configured files; true when all five
// hold their profile afterwards (a failed one does not stop the others).
bool saveAllProfiles(const SettingsModel& model);
// The delayed save after changes: config.ini, then the five profiles.
bool saveSettings(SettingsModel& model);

// The mouse reported a different sensor type: store it with its "PreST" and
// remake the DPI defaults of all five profiles, in memory. The caller saves
// the configuration and the profiles (adoptSensor, or the window's savers).
void rebaseOnSensor(SettingsModel& model, SensorId sensor);
// rebaseOnSensor, then save the configuration and the five profiles.
// Returns whether every file was written.
bool adoptSensor(SettingsModel& model, SensorId sensor);

}  // namespace vantor
