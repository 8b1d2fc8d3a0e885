// Hand-built frames for the virtual mouse's tests: the bytes as the
// program puts them on the wire, written out byte by byte.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "device/feature_transport.h"

namespace vantor::test {

// 0C 01 cmd 00 seq packet len payload..., zero-padded to 33 bytes.
inline FeatureReport frame(std::uint8_t command, std::uint8_t sequence,
                           std::initializer_list<std::uint8_t> payload,
                           std::uint8_t packet = 0x01) {
    FeatureReport f{};
    f[0] = 0x0C;
    f[1] = 0x01;
    f[2] = command;
    f[4] = sequence;
    f[5] = packet;
    f[6] = static_cast<std::uint8_t>(payload.size());
    std::size_t i = 7;
    for (std::uint8_t b : payload)
        if (i < f.size())
            f[i++] = b;
    return f;
}

}  // namespace vantor::test
