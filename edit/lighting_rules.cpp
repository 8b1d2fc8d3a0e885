#include "edit/lighting_rules.h"

#include <algorithm>
#include <string>

#include "model/lighting_effects.h"

namespace vantor::edit {

namespace {

std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

std::string effectText(int effect) {
    return "lighting effect " + std::to_string(effect);
}

// The effect's per-mode arrays, or a refusal for a mode index a damaged file
// left outside 0-9.
std::optional<EditResult> badEffect(const ProfileSettings& profile) {
    if (currentEffect(profile) < kLightingModeCount)
        return std::nullopt;
    return EditResult::refused(Refusal::NotForEffect, "the lighting effect " +
                                                          std::to_string(currentEffect(profile)) +
                                                          " is unknown: choose an effect first");
}

std::optional<EditResult> badColourSlot(const ProfileSettings& profile, int slot) {
    if (auto refused = badEffect(profile))
        return refused;
    const int effect = currentEffect(profile);
    const int slots = effectControls(effect).colourSlots;
    if (slots == 0)
        return EditResult::refused(Refusal::NotForEffect,
                                   effectText(effect) + " has no colours to choose");
    if (slot < 0 || slot >= slots)
        return EditResult::refused(Refusal::OutOfRange,
                                   "colour " + std::to_string(slot + 1) + " does not exist in " +
                                       effectText(effect) + ": its colours are 1-" +
                                       std::to_string(slots));
    return std::nullopt;
}

int selectedAmong(const ProfileSettings& profile, int effect, int count) {
    const auto& flags = profile.lighting1.colorSelected[at(effect)];
    return static_cast<int>(
        std::count_if(flags.begin(), flags.begin() + count, [](std::uint8_t f) { return f != 0; }));
}

}  // namespace

int effectNameEntry(int effect) {
    return effect == effect::kOff ? 109 : 99 + effect;
}

bool effectOffered(int effect) {
    return std::find(kEffectMenu.begin(), kEffectMenu.end(), effect) != kEffectMenu.end();
}

EffectControls effectControls(int effect) {
    EffectControls c;
    switch (effect) {
        case effect::kBreathing:
            c.colourSlots = effect::kBreathingColours;
            break;
        case effect::kSteady:
            c.colourSlots = effect::kSteadyColours;
            break;
        case effect::kMultiColour:
            c.colourSlots = effect::kMultiColourShownSlots;
            break;
        case effect::kDualBreathing:
            c.colourSlots = effect::kDualBreathingColours;
            break;
        default:
            break;
    }
    c.speed = effect != effect::kOff && effect != effect::kSteady && effect != effect::kMultiColour;
    c.brightness = effect == effect::kSteady;
    c.direction = effect == effect::kRainbowWave;
    return c;
}

int currentEffect(const ProfileSettings& profile) {
    return profile.lighting1.modeValue[0];
}

EditResult chooseEffect(ProfileSettings& profile, int effect, const LanguageTable& language) {
    if (!effectOffered(effect))
        return EditResult::refused(
            Refusal::OutOfRange,
            effectText(effect) + " is not offered: the effects are 1, 2, 3, 4, 5, 6, 9, 0");
    profile.lighting1.name = language[effectNameEntry(effect)];
    profile.lighting1.modeValue = {static_cast<std::uint8_t>(effect), 0, 0};
    return EditResult::settings();
}

EditResult setLightingSpeed(ProfileSettings& profile, int step) {
    if (auto refused = badEffect(profile))
        return *refused;
    const int effect = currentEffect(profile);
    if (!effectControls(effect).speed)
        return EditResult::refused(Refusal::NotForEffect, effectText(effect) + " has no speed");
    if (step < 0 || step >= kLightingSpeedSteps)
        return EditResult::refused(Refusal::OutOfRange, "speed " + std::to_string(step + 1) +
                                                            " is out of range: 1-" +
                                                            std::to_string(kLightingSpeedSteps));
    profile.lighting1.speed[at(effect)] = static_cast<std::uint8_t>(step);
    return EditResult::settings();
}

EditResult setLightingBrightness(ProfileSettings& profile, int step) {
    if (auto refused = badEffect(profile))
        return *refused;
    const int effect = currentEffect(profile);
    if (!effectControls(effect).brightness)
        return EditResult::refused(Refusal::NotForEffect,
                                   effectText(effect) + " has no brightness (only effect 3 has)");
    if (step < 0 || step >= kLightingBrightnessSteps)
        return EditResult::refused(Refusal::OutOfRange, "brightness must be 25%, 50%, 75% or 100%");
    profile.lighting1.brightness[at(effect)] = static_cast<std::uint8_t>(step);
    return EditResult::settings();
}

EditResult setLightingDirection(ProfileSettings& profile, int direction) {
    if (auto refused = badEffect(profile))
        return *refused;
    const int effect = currentEffect(profile);
    if (!effectControls(effect).direction)
        return EditResult::refused(Refusal::NotForEffect,
                                   effectText(effect) + " has no direction (only effect 1 has)");
    if (direction != 0 && direction != 1)
        return EditResult::refused(Refusal::OutOfRange, "the direction is 1 or 0");
    profile.lighting1.direction[at(effect)] = static_cast<std::uint8_t>(direction);
    return EditResult::settings();
}

EditResult setLightingColour(ProfileSettings& profile, int slot, Colour colour) {
    if (auto refused = badColourSlot(profile, slot))
        return *refused;
    profile.lighting1.fixedColor[at(currentEffect(profile))][at(slot)] = colour & 0xFFFFFF;
    return EditResult::settings();
}

EditResult setColourSelected(ProfileSettings& profile, int slot, bool selected) {
    if (auto refused = badColourSlot(profile, slot))
        return *refused;
    const int effect = currentEffect(profile);
    std::uint8_t& flag = profile.lighting1.colorSelected[at(effect)][at(slot)];
    if (!selected && flag != 0) {
        bool refuse = false;
        std::string why;
        if (effect == effect::kSteady) {
            refuse = true;
            why = "effect 3 always shows its colour";
        } else if (effect == effect::kBreathing &&
                   selectedAmong(profile, effect, effect::kBreathingColours) == 1) {
            refuse = true;
            why = "effect 2 needs at least one selected colour";
        } else if (effect == effect::kDualBreathing &&
                   selectedAmong(profile, effect, effect::kDualBreathingColours) == 1) {
            refuse = true;
            why = "effect 7 needs at least one selected colour";
        } else if (effect == effect::kMultiColour &&
                   selectedAmong(profile, effect, effect::kMultiColourCountedSlots) == 2) {
            refuse = true;
            why = "effect 6 needs at least two selected colours";
        }
        if (refuse)
            return EditResult::refused(
                Refusal::LastSelectedColour,
                "colour " + std::to_string(slot + 1) + " cannot be unselected: " + why);
    }
    flag = selected ? 1 : 0;
    return EditResult::settings();
}

}  // namespace vantor::edit
