// Reading the program-wide radio word the radio buttons keep.
#pragma once

#include <cstdint>

#include "ui/radio_button.h"

namespace vantor::mainwnd {

// Whether radio button `id` is the selected one of its group in `word`.
inline bool RadioSelected(std::uint32_t word, int id) {
    int bit = 0;
    std::uint32_t group = 0;
    return RadioBitOf(id, &bit, &group) && (word & (1u << bit)) != 0;
}

}  // namespace vantor::mainwnd
