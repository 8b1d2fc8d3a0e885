// The DPI page's rules: which levels are enabled (keeping the current level
// where it was), each level's step and indicator colour. Levels are 0-based
// here; the window shows levels 0-5 (levels 7 and 8 keep their stored values).
#pragma once

#include <optional>
#include <vector>

#include "device/dpi_step_table.h"
#include "edit/edit_result.h"
#include "model/profile_settings.h"

namespace vantor::edit {

inline constexpr int kShownDpiLevels = 6;

// Bit position of the (ordinal + 1)-th set bit of `mask`; kDpiLevelCount when
// the mask has fewer set bits (no level is current).
int absoluteCurrentLevel(std::uint8_t mask, std::uint8_t ordinal);

// Enables or disables `level`. The same physical level stays current while it
// stays enabled; disabling the current level makes the enabled level below it
// current (or the next one above). The last enabled level is never disabled.
EditResult setLevelEnabled(ProfileSettings& profile, int level, bool enabled);

// The step of `table` with exactly this DPI, if any.
std::optional<int> stepForDpi(const DpiStepTable& table, int dpi);
// The DPI values of the steps just below and just above `dpi` (one or two).
std::vector<int> nearestStepDpis(const DpiStepTable& table, int dpi);

EditResult setLevelStep(ProfileSettings& profile, int level, int step, const DpiStepTable& table);
// The exact step for `dpi`; refused with the nearest steps listed otherwise.
EditResult setLevelDpi(ProfileSettings& profile, int level, int dpi, const DpiStepTable& table);
EditResult setLevelColour(ProfileSettings& profile, int level, Colour colour);
// Makes an enabled level the current one (the DPI the mouse uses now);
// a disabled level is refused, naming the enabled ones.
EditResult setCurrentLevel(ProfileSettings& profile, int level);

}  // namespace vantor::edit
