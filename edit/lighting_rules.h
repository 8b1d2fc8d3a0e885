// The lighting page's rules over lighting zone 1: the effect menu, and the
// speed, brightness, direction and colour choices of the current effect. Each
// effect keeps its own values, so switching effects restores them. A setting
// the page does not show for the current effect is refused.
#pragma once

#include <array>
#include <cstdint>

#include "app/language_table.h"
#include "edit/edit_result.h"
#include "model/lighting_effects.h"
#include "model/profile_settings.h"

namespace vantor::edit {

// Effect numbers (model/lighting_effects.h) in the menu's order: the menu
// offers neither dual breathing (7) nor reactive (8).
inline constexpr std::array<std::uint8_t, 8> kEffectMenu = {
    effect::kRainbowWave, effect::kBreathing,   effect::kSteady,  effect::kSpectrumCycle,
    effect::kNeon,        effect::kMultiColour, effect::kFlowing, effect::kOff};
inline constexpr int kLightingSpeedSteps = 5;
inline constexpr int kLightingBrightnessSteps = 4;  // 25 %, 50 %, 75 %, 100 %

// The brightness step's percentage: 25, 50, 75, 100.
constexpr int brightnessPercent(int step) {
    return 25 * (step + 1);
}

// Language entry naming effect 0-9: effects 1-9 are 100-108, effect 0 is 109.
int effectNameEntry(int effect);
bool effectOffered(int effect);

// What the page shows for an effect.
struct EffectControls {
    int colourSlots = 0;  // colour choices 0 .. colourSlots - 1
    bool speed = false;
    bool brightness = false;
    bool direction = false;
};
EffectControls effectControls(int effect);

// The current effect number (byte 0 of the mode value).
int currentEffect(const ProfileSettings& profile);

EditResult chooseEffect(ProfileSettings& profile, int effect, const LanguageTable& language);
EditResult setLightingSpeed(ProfileSettings& profile, int step);
EditResult setLightingBrightness(ProfileSettings& profile, int step);
// 1 = the first direction button, 0 = the second.
EditResult setLightingDirection(ProfileSettings& profile, int direction);
// Lit colours: selected, among the slots the page shows, and not black.
// Effects 2 and 7 keep at least one, effect 6 at least two: black is refused
// for a colour they cannot spare.
EditResult setLightingColour(ProfileSettings& profile, int slot, Colour colour);
// Selecting is always allowed. Unselecting is refused in effect 3, and in
// effects 2, 7 and 6 when it leaves fewer selected or lit colours among the
// shown slots than the effect keeps.
EditResult setColourSelected(ProfileSettings& profile, int slot, bool selected);

}  // namespace vantor::edit
