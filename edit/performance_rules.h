// Polling rate, lift-off distance, sleep time, lighting while moving and key
// debounce. Polling, lift-off and debounce travel with the DPI-and-performance
// group; sleep time and lighting while moving with the power group.
#pragma once

#include <array>
#include <string_view>

#include "edit/edit_result.h"
#include "model/profile_settings.h"

namespace vantor::edit {

inline constexpr int kMinSleepMinutes = 3;
inline constexpr int kMaxSleepMinutes = 10;
inline constexpr int kMaxDebounceMs = 254;  // the debounce byte, even values only

// Stores the rate index 0-3 with its stored name (kPollingRates).
EditResult setPollingRate(ProfileSettings& profile, int rateIndex);
// Stores a rate the mouse changed with its own button: the index with the
// display spelling ("125Hz"), as the monitor has always saved it. Nothing is
// to be written back: the mouse has the rate already.
EditResult takeMouseRate(ProfileSettings& profile, int rateIndex);
EditResult setLiftOff(ProfileSettings& profile, int distance);  // 1 or 2
EditResult setSleepTime(ProfileSettings& profile, int minutes);
EditResult setMovingLight(ProfileSettings& profile, bool on);
EditResult setDebounce(ProfileSettings& profile, int milliseconds);

}  // namespace vantor::edit
