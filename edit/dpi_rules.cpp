/*
 * Applies DPI page edits to a ProfileSettings. Each setter refuses a level outside the shown six
 * through badLevel. Otherwise it changes the profile and asks for a settings write; a refusal
 * leaves the profile untouched. The current level is stored as an ordinal among the set bits of
 * onOffFlags, and absoluteCurrentLevel turns that ordinal into a bit position. setLevelDpi maps an
 * exact DPI to a step index through the DpiStepTable and stores it via setLevelStep.
 */
#include "edit/dpi_rules.h"

#include <string>

namespace vantor::edit {

namespace {

// Levels are 0-based but messages are 1-based: level 6 reads "DPI level 7 does not exist: the
// levels are 1-6".
std::optional<EditResult> badLevel(int level) {
    if (level >= 0 && level < kShownDpiLevels)
        return std::nullopt;
    return EditResult::refused(Refusal::OutOfRange, "DPI level " + std::to_string(level + 1) +
                                                        " does not exist: the levels are 1-" +
                                                        std::to_string(kShownDpiLevels));
}

std::size_t at(int level) {
    return static_cast<std::size_t>(level);
}

}  // namespace

// Counts set bits from bit 0; mask 0b1010 with ordinal 1 skips bit 1 and returns 3.
int absoluteCurrentLevel(std::uint8_t mask, std::uint8_t ordinal) {
    int seen = 0;
    for (int bit = 0; bit < kDpiLevelCount; ++bit) {
        if ((mask >> bit) & 1) {
            if (seen == ordinal)
                return bit;
            ++seen;
        }
    }
    return kDpiLevelCount;
}

EditResult setLevelEnabled(ProfileSettings& profile, int level, bool enabled) {
    if (auto refused = badLevel(level))
        return *refused;
    DpiSettings& dpi = profile.dpi;
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << level);
    // Asking for the state the level already has is accepted without touching the mask or the
    // ordinal.
    if (((dpi.onOffFlags & bit) != 0) == enabled)
        return EditResult::settings();  // already so: nothing moves
    if (!enabled && dpi.onOffFlags == bit)
        return EditResult::refused(Refusal::LastEnabledLevel,
                                   "DPI level " + std::to_string(level + 1) +
                                       " is the only enabled level: at least one must stay on");
    // Taken before the mask changes, since the ordinal means something only against the old mask.
    const int current = absoluteCurrentLevel(dpi.onOffFlags, dpi.currentLevel);
    if (enabled) {
        // A bit added below the current level pushes its ordinal up one: 0b1010 with ordinal 0
        // (bit 1), plus level 0, gives 0b1011 with ordinal 1, still bit 1.
        if (current > level)
            ++dpi.currentLevel;
        dpi.onOffFlags |= bit;
    } else {
        // A bit removed below the current level pulls its ordinal down. Removing the current bit
        // moves to the enabled level below: 0b111 with ordinal 2 becomes 0b011 with ordinal 1.
        // From ordinal 0 the ordinal stays 0 and so lands on the next enabled level above.
        if ((current == level && dpi.currentLevel > 0) || current > level)
            --dpi.currentLevel;
        dpi.onOffFlags &= static_cast<std::uint8_t>(~bit);
    }
    return EditResult::settings();
}

std::optional<int> stepForDpi(const DpiStepTable& table, int dpi) {
    for (int i = 0; i < table.count; ++i)
        if (table.dpiOf(i) == dpi)
            return i;
    return std::nullopt;
}

// One pass keeps the largest step DPI below and the smallest above; a DPI beyond either end gives
// one value, an empty table none.
std::vector<int> nearestStepDpis(const DpiStepTable& table, int dpi) {
    std::optional<int> below, above;
    for (int i = 0; i < table.count; ++i) {
        const int d = table.dpiOf(i);
        if (d < dpi && (!below || d > *below))
            below = d;
        if (d > dpi && (!above || d < *above))
            above = d;
    }
    std::vector<int> out;
    if (below)
        out.push_back(*below);
    if (above)
        out.push_back(*above);
    return out;
}

EditResult setLevelStep(ProfileSettings& profile, int level, int step, const DpiStepTable& table) {
    if (auto refused = badLevel(level))
        return *refused;
    if (table.count == 0)
        return EditResult::refused(Refusal::UnknownSensor,
                                   "the sensor's DPI steps are unknown: no DPI can be set");
    if (step < 0 || step >= table.count)
        return EditResult::refused(Refusal::OutOfRange, "DPI step " + std::to_string(step) +
                                                            " does not exist: steps are 0-" +
                                                            std::to_string(table.count - 1));
    profile.dpi.levelCodes[at(level)] = static_cast<std::uint16_t>(step);
    return EditResult::settings();
}

EditResult setLevelDpi(ProfileSettings& profile, int level, int dpi, const DpiStepTable& table) {
    if (auto refused = badLevel(level))
        return *refused;
    // An empty table goes to setLevelStep only for its UnknownSensor refusal.
    if (table.count == 0)
        return setLevelStep(profile, level, 0, table);
    if (const auto step = stepForDpi(table, dpi))
        return setLevelStep(profile, level, *step, table);
    std::string message = std::to_string(dpi) + " DPI is not a step of this sensor (" +
                          std::to_string(table.dpiOf(0)) + "-" +
                          std::to_string(table.dpiOf(table.count - 1)) + " DPI); nearest: ";
    const std::vector<int> nearest = nearestStepDpis(table, dpi);
    for (std::size_t i = 0; i < nearest.size(); ++i)
        message += (i ? " or " : "") + std::to_string(nearest[i]);
    return EditResult::refused(Refusal::DpiNotOnSensor, message);
}

EditResult setLevelColour(ProfileSettings& profile, int level, Colour colour) {
    if (auto refused = badLevel(level))
        return *refused;
    // Keeps the low 24 bits: 0xFF123456 is stored as 0x123456.
    profile.dpi.levelColors[at(level)] = colour & 0xFFFFFF;
    return EditResult::settings();
}

EditResult setCurrentLevel(ProfileSettings& profile, int level) {
    if (auto refused = badLevel(level))
        return *refused;
    DpiSettings& dpi = profile.dpi;
    if (((dpi.onOffFlags >> level) & 1) == 0) {
        std::string enabled;
        for (int i = 0; i < kShownDpiLevels; ++i)
            if ((dpi.onOffFlags >> i) & 1)
                enabled += (enabled.empty() ? "" : ", ") + std::to_string(i + 1);
        return EditResult::refused(Refusal::OutOfRange,
                                   "DPI level " + std::to_string(level + 1) +
                                       " is disabled: the enabled levels are " + enabled);
    }
    // The mouse counts the current level among the enabled ones only.
    int ordinal = 0;
    // Mask 0b101010 and level 5 see bits 1 and 3 set below it, giving ordinal 2.
    for (int i = 0; i < level; ++i)
        ordinal += (dpi.onOffFlags >> i) & 1;
    dpi.currentLevel = static_cast<std::uint8_t>(ordinal);
    return EditResult::settings();
}

}  // namespace vantor::edit
