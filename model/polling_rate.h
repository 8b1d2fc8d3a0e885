// Polling rates: the index held in byte 0 of a profile's pollingRateValue
// (0 = 125 Hz ... 3 = 1000 Hz) with everything said about each rate, in one
// table: its frequency, the report interval the mouse is sent and reports
// back, and its two spellings. The polling page stores "125HZ"; a rate the
// mouse changed with its own button is stored as "125Hz", the text the popup
// and the on-screen display show. Profile files have always held both, so
// each way of changing the rate keeps its own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantor {

struct PollingRate {
    int hz;
    std::uint8_t intervalMs;
    std::u16string_view storedName;  // "PollingRateName=" as the polling page writes it
    // The popup's and the on-screen display's text, and "PollingRateName="
    // after the mouse changed the rate itself.
    std::u16string_view displayText;
};

inline constexpr int kPollingRateCount = 4;
inline constexpr std::array<PollingRate, kPollingRateCount> kPollingRates = {{
    {125, 8, u"125HZ", u"125Hz"},
    {250, 4, u"250HZ", u"250Hz"},
    {500, 2, u"500HZ", u"500Hz"},
    {1000, 1, u"1000HZ", u"1000Hz"},
}};

// The rate of an index, or nullptr outside 0-3.
constexpr const PollingRate* pollingRateAt(int index) {
    return index >= 0 && index < kPollingRateCount ? &kPollingRates[static_cast<std::size_t>(index)]
                                                   : nullptr;
}

// The index a device-facing reader takes for a stored index: 0-2 as they
// are, anything else the fastest rate (what a damaged file left there).
constexpr int pollingRateIndexOrFastest(int index) {
    return index >= 0 && index < kPollingRateCount ? index : kPollingRateCount - 1;
}

// Display text of a rate index; empty for an index outside 0-3.
constexpr std::u16string_view pollingRateDisplayText(int index) {
    const PollingRate* rate = pollingRateAt(index);
    return rate != nullptr ? rate->displayText : std::u16string_view{};
}

// The index of a report interval the mouse sends; an interval it does not
// use reads as the fastest rate.
constexpr int pollingRateIndexOfInterval(std::uint8_t intervalMs) {
    for (int i = 0; i < kPollingRateCount; ++i)
        if (kPollingRates[static_cast<std::size_t>(i)].intervalMs == intervalMs)
            return i;
    return kPollingRateCount - 1;
}

// The index of a frequency in Hz; nothing for a rate the mouse does not offer.
constexpr std::optional<int> pollingRateIndexOfHz(int hz) {
    for (int i = 0; i < kPollingRateCount; ++i)
        if (kPollingRates[static_cast<std::size_t>(i)].hz == hz)
            return i;
    return std::nullopt;
}

}  // namespace vantor
