/*
 * Validates performance values and stores them in the profile, reporting which device group must
 * be written. Polling, lift-off and debounce flag the settings group; sleep time and lighting
 * while moving flag the power group. Both polling setters share storeRate and differ only in the
 * spelling they store.
 */
#include "edit/performance_rules.h"

#include <string>

#include "model/polling_rate.h"
#include "model/text_settings.h"

namespace vantor::edit {

namespace {

// `spelling` picks which PollingRate member is stored as the name. The index goes into byte 0 of
// the value, so index 1 gives {1, 0, 0}.
EditResult storeRate(ProfileSettings& profile, int rateIndex,
                     std::u16string_view PollingRate::*spelling) {
    const PollingRate* rate = pollingRateAt(rateIndex);
    // An index that pollingRateAt does not know is refused before anything is stored.
    if (rate == nullptr)
        return EditResult::refused(Refusal::OutOfRange,
                                   "the polling rate is 125, 250, 500 or 1000 Hz");
    profile.pollingRateName = rate->*spelling;
    profile.pollingRateValue = {static_cast<std::uint8_t>(rateIndex), 0, 0};
    return EditResult::settings();
}

}  // namespace

EditResult setPollingRate(ProfileSettings& profile, int rateIndex) {
    return storeRate(profile, rateIndex, &PollingRate::storedName);
}

EditResult takeMouseRate(ProfileSettings& profile, int rateIndex) {
    EditResult r = storeRate(profile, rateIndex, &PollingRate::displayText);
    // The flags are cleared because the mouse already has the rate, so nothing is written back.
    r.pending = {};
    return r;
}

EditResult setLiftOff(ProfileSettings& profile, int distance) {
    if (distance != 1 && distance != 2)
        return EditResult::refused(
            Refusal::OutOfRange,
            "lift-off distance " + std::to_string(distance) + " is out of range: 1 or 2");
    setLiftDetectionHeight(profile, distance);
    return EditResult::settings();
}

EditResult setSleepTime(ProfileSettings& profile, int minutes) {
    if (minutes < kMinSleepMinutes || minutes > kMaxSleepMinutes)
        return EditResult::refused(Refusal::OutOfRange, "sleep time " + std::to_string(minutes) +
                                                            " is out of range: 3-10 minutes");
    setTextInt(profile, TextSetting::PowerDownTime, minutes);
    return EditResult::power();
}

EditResult setMovingLight(ProfileSettings& profile, bool on) {
    setMoveLightingOnOffMode(profile, on ? 1 : 0);
    return EditResult::power();
}

EditResult setDebounce(ProfileSettings& profile, int milliseconds) {
    if (milliseconds < 0 || milliseconds > kMaxDebounceMs || milliseconds % 2 != 0)
        return EditResult::refused(Refusal::OutOfRange, "debounce " + std::to_string(milliseconds) +
                                                            " ms is not allowed: an even number "
                                                            "of milliseconds, 0-254");
    // The value is stored as half the milliseconds: 20 ms gives slider value 10.
    setDebounceFromSlider(profile, milliseconds / 2);
    return EditResult::settings();
}

}  // namespace vantor::edit
