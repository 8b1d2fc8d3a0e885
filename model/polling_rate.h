// Polling rates: the index held in byte 0 of a profile's pollingRateValue
// (0 = 125 Hz ... 3 = 1000 Hz) and the names the popup and the rate report show.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vantor {

inline constexpr int kPollingRateCount = 4;

inline constexpr std::array<std::u16string_view, kPollingRateCount> kPollingRateNames = {
    u"125Hz", u"250Hz", u"500Hz", u"1000Hz"};
inline constexpr std::array<int, kPollingRateCount> kPollingRateHz = {125, 250, 500, 1000};

// Name of a rate index; empty for an index outside 0-3.
constexpr std::u16string_view pollingRateName(int index) {
    return index >= 0 && index < kPollingRateCount
               ? kPollingRateNames[static_cast<std::size_t>(index)]
               : std::u16string_view{};
}

}  // namespace vantor
