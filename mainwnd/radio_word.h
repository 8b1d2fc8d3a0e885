// Reading and setting the program-wide radio word through the main window's
// radio groups.
#pragma once

#include <cstdint>

#include "mainwnd/control_ids.h"
#include "ui/radio_group.h"

namespace vantor::mainwnd {

// The radio groups: their buttons' bits in the program-wide radio word. Bits
// 0-6 hold the pointer's X_DPI choice, which has no buttons (refresh and
// collect use the bits); bits 9-10 belong to no button; bits 13-15 are the
// macro manager's loop choices.
namespace radio {
inline constexpr RadioGroup kScroll{7, {id::kScrollByLines, id::kScrollByPage}};
inline constexpr RadioGroup kDirection{11, {id::kDirectionFirst, id::kDirectionSecond}};
inline constexpr RadioGroup kRates{
    16, {id::kFirstRate, id::kFirstRate + 1, id::kFirstRate + 2, id::kFirstRate + 3}};
inline constexpr RadioGroup kLiftOff{20, {id::kLiftOffNear, id::kLiftOffFar}};
inline constexpr RadioGroup kAll[] = {kScroll, kDirection, kRates, kLiftOff};
}  // namespace radio

// Whether radio button `id` is the selected one of its group in `word`.
inline bool RadioSelected(std::uint32_t word, int id) {
    for (const RadioGroup& group : radio::kAll)
        if (group.Selected(word, id))
            return true;
    return false;
}

// `word` with radio button `id` selected in its group; unchanged for an
// identifier in no group.
inline std::uint32_t SelectRadio(std::uint32_t word, int id) {
    for (const RadioGroup& group : radio::kAll) {
        int bit = 0;
        if (group.BitOf(id, &bit))
            return group.Select(word, id);
    }
    return word;
}

}  // namespace vantor::mainwnd
