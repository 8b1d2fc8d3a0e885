/*
 * Applies lighting page edits to profile.lighting1. The effect stored in modeValue[0] selects
 * which slice of each per-mode array an edit touches. effectControls says which controls an effect
 * has: colour slots, speed, brightness or direction. Each setter first refuses an unknown effect,
 * a control the effect lacks or an out-of-range value, changing nothing; otherwise it stores the
 * value and asks for a settings write. Colour edits also guard a minimum of lit colours: one
 * selected non-black colour for breathing and dual breathing, two for multi-colour. Neither
 * unselecting nor blackening a slot may take the effect below that minimum.
 */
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

// Checks in order for a known effect, then an effect with colour slots, then the slot range. For
// an effect with 3 slots, slot 3 reads "colour 4 does not exist ... its colours are 1-3".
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

// The colours the user sees selected and the mouse lights: among the slots
// the page shows, selected and not black (black lights nothing, and the
// breathing effect leaves it out of what it sends).
bool litColour(const LightingZone1& lighting, int effect, int slot) {
    // Only the low 24 bits decide blackness, so a stored 0xFF000000 counts as black.
    return lighting.colorSelected[at(effect)][at(slot)] != 0 &&
           (lighting.fixedColor[at(effect)][at(slot)] & 0xFFFFFF) != 0;
}

// Counts only the slots effectControls shows; litOnly switches between counting lit colours and
// counting merely selected ones.
int countShown(const ProfileSettings& profile, int effect, bool litOnly) {
    int n = 0;
    for (int slot = 0; slot < effectControls(effect).colourSlots; ++slot)
        if (litOnly ? litColour(profile.lighting1, effect, slot)
                    : profile.lighting1.colorSelected[at(effect)][at(slot)] != 0)
            ++n;
    return n;
}

// How many lit colours an effect must keep: breathing and dual breathing
// one, multi-colour two (it shows a pattern of colours).
int coloursNeeded(int effect) {
    switch (effect) {
        case effect::kBreathing:
        case effect::kDualBreathing:
            return 1;
        case effect::kMultiColour:
            return 2;
        // Every other effect, steady included, has no minimum here.
        default:
            return 0;
    }
}

std::string neededText(int effect) {
    const int need = coloursNeeded(effect);
    // With a need of 2 this reads "... needs at least two selected colours that are not black".
    return effectText(effect) + " needs at least " + (need == 1 ? "one" : "two") +
           " selected colour" + (need == 1 ? "" : "s") + " that " + (need == 1 ? "is" : "are") +
           " not black";
}

// Whether taking slot's colour away (unselecting it, or making it black)
// leaves the effect fewer lit colours than it needs.
bool takesNeededColour(const ProfileSettings& profile, int effect, int slot) {
    // The slot itself is among the lit ones, hence the minus one. On multi-colour with 2 lit
    // colours, taking either away leaves 1 < 2 and is refused; a slot that is not lit never
    // counts.
    return litColour(profile.lighting1, effect, slot) &&
           countShown(profile, effect, true) - 1 < coloursNeeded(effect);
}

}  // namespace

int effectNameEntry(int effect) {
    // Off maps to entry 109 and every other effect to 99 plus its number, so effect 3 maps to 102.
    return effect == effect::kOff ? 109 : 99 + effect;
}

bool effectOffered(int effect) {
    // Only effects listed in kEffectMenu can be chosen.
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
    // Speed is on for every effect except off, steady and multi-colour, including values that
    // match no case above.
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
    // The zone name is taken from the given language table at effectNameEntry.
    profile.lighting1.name = language[effectNameEntry(effect)];
    // The two bytes after the effect are reset to 0 on every choice.
    profile.lighting1.modeValue = {static_cast<std::uint8_t>(effect), 0, 0};
    return EditResult::settings();
}

EditResult setLightingSpeed(ProfileSettings& profile, int step) {
    if (auto refused = badEffect(profile))
        return *refused;
    const int effect = currentEffect(profile);
    if (!effectControls(effect).speed)
        return EditResult::refused(Refusal::NotForEffect, effectText(effect) + " has no speed");
    // Steps are stored 0-based and quoted 1-based in the message.
    if (step < 0 || step >= kLightingSpeedSteps)
        return EditResult::refused(Refusal::OutOfRange, "speed " + std::to_string(step + 1) +
                                                            " is out of range: 1-" +
                                                            std::to_string(kLightingSpeedSteps));
    // Each effect keeps its own speed, so choosing another effect does not carry this value over.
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
    const int effect = currentEffect(profile);
    // Only a black colour can take a needed colour away; any non-black colour is stored without
    // this check.
    if ((colour & 0xFFFFFF) == 0 && takesNeededColour(profile, effect, slot))
        return EditResult::refused(
            Refusal::LastSelectedColour,
            "colour " + std::to_string(slot + 1) + " cannot be black: " + neededText(effect));
    profile.lighting1.fixedColor[at(effect)][at(slot)] = colour & 0xFFFFFF;
    return EditResult::settings();
}

EditResult setColourSelected(ProfileSettings& profile, int slot, bool selected) {
    if (auto refused = badColourSlot(profile, slot))
        return *refused;
    const int effect = currentEffect(profile);
    std::uint8_t& flag = profile.lighting1.colorSelected[at(effect)][at(slot)];
    // Selecting a slot, or unselecting one already unselected, needs no check.
    if (!selected && flag != 0) {
        // Only the slots the page shows count: a hidden slot selected in the
        // file must not let the user unselect every colour he can see.
        std::string why;
        // Steady refuses every unselect; for other effects either check can refuse. On
        // multi-colour with {lit, lit, black} selected, the black slot may go (3 - 1 = 2 selected,
        // and it is not lit), but a lit one may not (2 - 1 lit < 2).
        if (effect == effect::kSteady)
            why = "effect 3 always shows its colour";
        else if (countShown(profile, effect, false) - 1 < coloursNeeded(effect) ||
                 takesNeededColour(profile, effect, slot))
            why = neededText(effect);
        if (!why.empty())
            return EditResult::refused(
                Refusal::LastSelectedColour,
                "colour " + std::to_string(slot + 1) + " cannot be unselected: " + why);
    }
    // Any nonzero stored flag counts as selected; this writes only 0 or 1.
    flag = selected ? 1 : 0;
    return EditResult::settings();
}

}  // namespace vantor::edit
