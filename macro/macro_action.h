// MacroAction: one 4-byte step of a macro, kept and written in byte order 0-3.
//   delay:         03  ms>>16  ms>>8  ms
//   key:           vk  00/80   00     00      (80 = release)
//   mouse button:  E0-E4 00/80 00     00
//   movement:      E5 (x) / E6 (y) / E7 (wheel), 00 00, signed distance
#pragma once

#include <array>
#include <cstdint>

namespace vantor {

struct MacroAction {
    std::array<std::uint8_t, 4> bytes{};

    friend bool operator==(const MacroAction&, const MacroAction&) = default;
};

}  // namespace vantor
