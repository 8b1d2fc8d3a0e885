// Factory defaults of a profile, and the DPI defaults that depend on the
// mouse's sensor type.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/language_table.h"
#include "model/polling_rate.h"
#include "model/profile_settings.h"

namespace vantor {

// Language entries of the default names.
inline constexpr int kFirstProfileNameEntry = 85;  // 85-89 for slots 0-4
inline constexpr int kLightingNameEntry = 100;
inline constexpr std::array<int, kButtonCount> kDefaultButtonNameEntries = {20, 21, 22, 23,
                                                                            24, 42, 33};
inline constexpr std::array<KeyCode, kButtonCount> kDefaultButtonCodes = {{
    {0x10, 0x01, 0x00},  // left
    {0x10, 0x02, 0x00},  // right
    {0x10, 0x04, 0x00},  // middle
    {0x10, 0x10, 0x00},  // fifth (forward)
    {0x10, 0x08, 0x00},  // fourth (back)
    {0x40, 0x01, 0x00},  // DPI function 1
    {0x60, 0x04, 0x00},  // device function 4
}};

inline constexpr std::u16string_view kDefaultPollingRateName = kPollingRates[2].storedName;
inline constexpr std::uint8_t kDefaultDpiOnOffFlags = 0x3F;
inline constexpr std::uint8_t kDefaultCurrentLevel = 1;
inline constexpr std::array<Colour, kDpiLevelCount> kDefaultLevelColours = {
    makeColour(255, 0, 0),     makeColour(0, 255, 0),     makeColour(0, 0, 255),
    makeColour(255, 0, 255),   makeColour(255, 255, 0),   makeColour(0, 255, 255),
    makeColour(255, 255, 255), makeColour(255, 255, 255),
};

// The default DPI step codes of levels 1-8 for a known sensor; none for an
// unknown one.
std::optional<std::array<std::uint16_t, kDpiLevelCount>> sensorDpiDefaults(SensorId sensor);

// Default profile name of a slot: language entries 85-89 for slots 0-4,
// "Profile<n + 1>" for any other slot n.
std::u16string defaultProfileName(int slot, const LanguageTable& language);

// Sets the DPI levels (enabled levels 1-6, current level 1, the sensor's codes
// or, for an unknown sensor, the codes already held, the level colours), the
// angle snapping (0) and the lift-off byte (2).
void applySensorDpiDefaults(ProfileSettings& profile, SensorId sensor);

// Overwrites every field with the factory defaults, each button's macro
// emptied, then applies the sensor's DPI defaults. The slot only chooses the
// default name.
// Why a profile would leave the mouse unusable: no button with the left click,
// or no enabled DPI level (the eight level bits all clear).
enum class UsabilityProblem { None, NoPrimaryClick, NoDpiLevel };
UsabilityProblem usabilityProblem(const ProfileSettings& profile);
// The same in words; empty when usable.
std::string profileUsabilityProblem(const ProfileSettings& profile);

// What makeProfileUsable mended.
struct UsabilityRepair {
    bool primaryClick = false;  // button 1 has the left click again
    bool dpiLevel = false;      // DPI level 1 is enabled again
    bool currentLevel = false;  // the current level was past the enabled ones
    explicit operator bool() const { return primaryClick || dpiLevel || currentLevel; }
};

// Gives a stored profile back what the mouse needs: the left click on the
// first button when no button has it, level 1 enabled when no level is, and
// a current level among the enabled ones (the first when it was past them).
UsabilityRepair makeProfileUsable(ProfileSettings& profile, const LanguageTable& language);
// The last part of that repair alone: a current level that names no enabled
// level becomes the first enabled one. True when it was mended.
bool repairCurrentLevel(DpiSettings& dpi);
// The same repair described for the user, "" when nothing was mended.
std::string describeRepair(const UsabilityRepair& repair);

void resetProfileDefaults(ProfileSettings& profile, int slot, const LanguageTable& language,
                          SensorId sensor);

// Factory reset of a profile shown in the window: every field back to its
// default except the profile's name, which it keeps.
void factoryResetProfile(ProfileSettings& profile, int slot, const LanguageTable& language,
                         SensorId sensor);

}  // namespace vantor
