/*
 * Fills profiles with defaults and checks and repairs their usability. resetProfileDefaults
 * rewrites the text rows, buttons, polling rate, both lighting zones and the sensor DPI, and
 * factoryResetProfile does the same but keeps the current profile name. usabilityProblem reports a
 * missing primary click before a missing DPI level. makeProfileUsable repairs both, plus an
 * out-of-range current level, and records each change in a UsabilityRepair that describeRepair
 * turns into text.
 */
#include "model/profile_defaults.h"

#include <algorithm>
#include <bit>

#include "app/text.h"
#include "model/lighting_effects.h"
#include "model/text_settings.h"

namespace vantor {

namespace {

constexpr Colour kRed = makeColour(255, 0, 0);
constexpr Colour kGreen = makeColour(0, 255, 0);
constexpr Colour kBlue = makeColour(0, 0, 255);
constexpr Colour kCyan = makeColour(0, 255, 255);
constexpr Colour kYellow = makeColour(255, 255, 0);
constexpr Colour kMagenta = makeColour(255, 0, 255);
constexpr Colour kWhite = makeColour(255, 255, 255);

void resetLighting1(LightingZone1& zone, const LanguageTable& language) {
    // Resetting the whole zone first means slots not set below keep LightingZone1's default
    // values.
    zone = LightingZone1{};
    zone.onOff = 1;
    zone.name = language[kLightingNameEntry];
    zone.modeValue = {effect::kRainbowWave, 0, 0};
    zone.speed.fill(1);
    zone.brightness.fill(1);
    zone.brightness[effect::kSteady] = 3;
    zone.direction[effect::kRainbowWave] = 1;

    // Each listed colour marks its slot selected and stores the colour, from slot 0 upward; later
    // slots stay as reset.
    auto setColours = [&zone](int mode, std::initializer_list<Colour> colours) {
        std::size_t slot = 0;
        for (Colour c : colours) {
            zone.colorSelected[static_cast<std::size_t>(mode)][slot] = 1;
            zone.fixedColor[static_cast<std::size_t>(mode)][slot] = c;
            ++slot;
        }
    };
    setColours(effect::kBreathing, {kRed, kGreen, kBlue, kCyan, kYellow, kMagenta, kWhite});
    setColours(effect::kSteady, {kMagenta});
    setColours(effect::kMultiColour, {kRed, kGreen, kBlue, kYellow, kCyan, makeColour(250, 0, 250),
                                      kWhite, makeColour(250, 70, 255)});
    setColours(effect::kDualBreathing, {kGreen, makeColour(250, 0, 106)});
}

}  // namespace

std::optional<std::array<std::uint16_t, kDpiLevelCount>> sensorDpiDefaults(SensorId sensor) {
    using Codes = std::array<std::uint16_t, kDpiLevelCount>;
    // An unknown sensor gives nullopt, and applySensorDpiDefaults then leaves levelCodes as they
    // were. 0x3360 and 0x3389 share one list.
    switch (sensor) {
        case 0x3325:
            return Codes{6, 14, 30, 50, 54, 58, 58, 50};
        case 0x3327:
            return Codes{8, 14, 22, 30, 48, 58, 58, 58};
        case 0x3335:
            return Codes{7, 15, 31, 63, 119, 159, 59, 59};
        case 0x3360:
        case 0x3389:
            return Codes{9, 15, 23, 31, 49, 59, 59, 59};
        case 0x3370:
            return Codes{23, 47, 95, 191, 289, 59, 59, 59};
        default:
            return std::nullopt;
    }
}

std::u16string defaultProfileName(int slot, const LanguageTable& language) {
    if (slot >= 0 && slot < kProfileCount)
        return language[kFirstProfileNameEntry + slot];
    // The slot is widened before the +1, so even INT_MAX cannot overflow; slot -1 gives
    // "Profile0".
    return u"Profile" + formatDecimal(std::int64_t{slot} + 1);
}

void applySensorDpiDefaults(ProfileSettings& profile, SensorId sensor) {
    profile.dpi.onOffFlags = kDefaultDpiOnOffFlags;
    if (const auto codes = sensorDpiDefaults(sensor))
        profile.dpi.levelCodes = *codes;
    profile.dpi.currentLevel = kDefaultCurrentLevel;
    profile.dpi.levelColors = kDefaultLevelColours;
    profile.angleSnap = 0;
    profile.liftDetection = 2;
}

UsabilityProblem usabilityProblem(const ProfileSettings& profile) {
    // The whole KeyCode must match, including data2 = 0. A profile lacking both the click and a
    // DPI level reports only NoPrimaryClick.
    const bool click = std::any_of(profile.keys.begin(), profile.keys.end(),
                                   [](const KeyAssignment& k) { return k.code == kPrimaryClick; });
    if (!click)
        return UsabilityProblem::NoPrimaryClick;
    if (profile.dpi.onOffFlags == 0)
        return UsabilityProblem::NoDpiLevel;
    return UsabilityProblem::None;
}

// An empty string means the profile is usable.
std::string profileUsabilityProblem(const ProfileSettings& profile) {
    switch (usabilityProblem(profile)) {
        case UsabilityProblem::NoPrimaryClick:
            return "no button has the left click";
        case UsabilityProblem::NoDpiLevel:
            return "no DPI level is enabled";
        case UsabilityProblem::None:
            break;
    }
    return {};
}

bool repairCurrentLevel(DpiSettings& dpi) {
    // The current level is valid while it is below the number of enabled levels: with flags 0x05
    // (two levels) a current level of 2 is reset to 0.
    if (dpi.currentLevel < std::popcount(dpi.onOffFlags))
        return false;
    dpi.currentLevel = 0;
    return true;
}

UsabilityRepair makeProfileUsable(ProfileSettings& profile, const LanguageTable& language) {
    UsabilityRepair repair;
    if (usabilityProblem(profile) == UsabilityProblem::NoPrimaryClick) {
        profile.keys[0].name = language[kDefaultButtonNameEntries[0]];
        profile.keys[0].code = kPrimaryClick;
        profile.keys[0].macro = Macro{};
        repair.primaryClick = true;
    }
    // This runs before repairCurrentLevel, so the count includes the newly enabled level 1 and any
    // current level of 1 or more becomes 0.
    if (profile.dpi.onOffFlags == 0) {
        profile.dpi.onOffFlags = 0x01;
        repair.dpiLevel = true;
    }
    repair.currentLevel = repairCurrentLevel(profile.dpi);
    return repair;
}

std::string describeRepair(const UsabilityRepair& repair) {
    std::string text;
    // Parts are joined with "; "; with no repair the text stays empty.
    const auto add = [&text](const char* part) {
        text += (text.empty() ? "" : "; ") + std::string(part);
    };
    if (repair.primaryClick)
        add("no button had the left click: button 1 is the left click again");
    if (repair.dpiLevel)
        add("no DPI level was enabled: level 1 is enabled again");
    if (repair.currentLevel)
        add("the current DPI level was not an enabled one: the first enabled level is current");
    return text;
}

void resetProfileDefaults(ProfileSettings& profile, int slot, const LanguageTable& language,
                          SensorId sensor) {
    // All rows are restored first, and only then is the name row overwritten with the slot's
    // default name.
    for (std::size_t row = 0; row < kTextSettingCount; ++row) {
        profile.textSettings[row].key = std::u16string(kTextSettingKeys[row]);
        profile.textSettings[row].value = std::u16string(kTextSettingDefaults[row]);
    }
    setTextValue(profile, TextSetting::ProfileName, defaultProfileName(slot, language));

    for (std::size_t b = 0; b < kButtonCount; ++b) {
        profile.keys[b].name = language[kDefaultButtonNameEntries[b]];
        profile.keys[b].code = kDefaultButtonCodes[b];
        profile.keys[b].macro = Macro{};
    }
    profile.pollingRateName = std::u16string(kDefaultPollingRateName);
    // Index 2 in the polling-rate table is 500 Hz.
    profile.pollingRateValue = {2, 0, 0};
    resetLighting1(profile.lighting1, language);
    profile.lighting2 = LightingZone2{};
    profile.lighting2.name = language[kLightingNameEntry];
    applySensorDpiDefaults(profile, sensor);
}

void factoryResetProfile(ProfileSettings& profile, int slot, const LanguageTable& language,
                         SensorId sensor) {
    // The name is moved out before the reset, which would otherwise replace it with the slot's
    // default, and is then written back.
    std::u16string name = std::move(profile.textSettings[rowOf(TextSetting::ProfileName)].value);
    resetProfileDefaults(profile, slot, language, sensor);
    setTextValue(profile, TextSetting::ProfileName, std::move(name));
}

}  // namespace vantor
