// Polling rate, lift-off distance, sleep time, lighting while moving and key
// debounce. Polling, lift-off and debounce travel with the DPI-and-performance
// group; sleep time and lighting while moving with the power group.
#pragma once

#include <array>
#include <string_view>

#include "edit/edit_result.h"
#include "model/profile_settings.h"

namespace vantor::edit {

// The names the polling page stores, by rate index 0-3.
inline constexpr std::array<std::u16string_view, 4> kPollingStoredNames = {u"125HZ", u"250HZ",
                                                                           u"500HZ", u"1000HZ"};
inline constexpr int kMinSleepMinutes = 3;
inline constexpr int kMaxSleepMinutes = 10;
inline constexpr int kMaxDebounceMs = 254;  // the debounce byte, even values only

EditResult setPollingRate(ProfileSettings& profile, int rateIndex);
EditResult setLiftOff(ProfileSettings& profile, int distance);  // 1 or 2
EditResult setSleepTime(ProfileSettings& profile, int minutes);
EditResult setMovingLight(ProfileSettings& profile, bool on);
EditResult setDebounce(ProfileSettings& profile, int milliseconds);

}  // namespace vantor::edit
