// AppConfig: the seventeen key/value pairs of config.ini, in their fixed
// order. Values are held as text; the typed accessors parse them on every
// read (base 10 for the decimal keys, base 16 for "Sensor" and "PreST") and
// format them on every write ("%d", or "0x%4X" for the hexadecimal ones).
// Setters change memory only; the caller saves afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/profile_settings.h"

namespace vantor {

enum class ConfigKey : int {
    NeedPassword = 0,
    Sensor,
    PreST,
    MacId,
    DataChange,
    CurrentProfile,
    ProfileShowCount,
    ProfileShowList0,      // ... ProfileShowList4 = 11
    ProfileSlot0URL = 12,  // ... ProfileSlot4URL = 16
};

struct ConfigPair {
    std::u16string key;
    std::u16string value;
    friend bool operator==(const ConfigPair&, const ConfigPair&) = default;
};

inline constexpr int kConfigPairCount = 17;
inline constexpr std::u16string_view kConfigFileName = u"config.ini";

class AppConfig {
public:
    // The default pairs; the slot files are DATA/default0.psf ... default4.psf.
    static AppConfig defaults(const std::filesystem::path& dataFolder);
    // Default key and value of pair i, for the same data folder.
    static ConfigPair defaultPair(int i, const std::filesystem::path& dataFolder);

    std::array<ConfigPair, kConfigPairCount> pairs;
    // The user data folder that relative slot paths are inside; set by defaults().
    std::filesystem::path dataFolder;

    const std::u16string& value(ConfigKey k) const { return pairs[index(k)].value; }
    void setValue(ConfigKey k, std::u16string v) { pairs[index(k)].value = std::move(v); }

    // "NeedPassword": the main window may show itself at start only for "0".
    bool showPermitted() const { return value(ConfigKey::NeedPassword) == u"0"; }

    // The file's "CurrentProfile" as last read or formatted. The program's
    // current profile is the store's; the configuration takes it when it is
    // formatted, so nothing else sets this pair.
    int currentProfile() const;
    void setCurrentProfile(int index);
    int profileShowCount() const;
    void setProfileShowCount(int count);
    // Position 0-4 of the show list; other positions read 0 and are not set.
    int profileShowList(int position) const;
    void setProfileShowList(int position, int profile);

    // Low 16 bits of the base-16 value; blanks after "0x" are skipped.
    SensorId sensor() const;
    void setSensor(SensorId sensor);
    // The stored complement of the sensor the DPI defaults were made for.
    std::uint16_t preST() const;
    void setPreST(std::uint16_t value);

    // File of slot 0-4; any other slot gives an empty path. Only the file
    // name of the stored value counts, and it is taken in the data folder:
    // a value naming another folder (a copied configuration, a Windows path)
    // means the file of that name here. A name that is not a plain "*.psf"
    // name (empty, "..", hidden, control characters) means the slot's default
    // file, defaultN.psf.
    std::filesystem::path slotPath(int slot) const;
    // Stores every slot's value as the full path slotPath gives, the form
    // the file keeps.
    void settleSlotPaths();
    void setSlotPath(int slot, const std::filesystem::path& path);

    friend bool operator==(const AppConfig&, const AppConfig&) = default;

private:
    static std::size_t index(ConfigKey k) { return static_cast<std::size_t>(k); }
};

// A slot file name the data folder may hold: "NAME.psf" with a name that is
// not hidden and has no folder separator or control character.
bool isPlainProfileFileName(std::u16string_view name);

// A path held as text, and back; paths are kept as UTF-8 on this system.
std::u16string pathText(const std::filesystem::path& path);
std::filesystem::path textPath(std::u16string_view text);

}  // namespace vantor
