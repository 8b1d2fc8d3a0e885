#include "sim/mouse_settings.h"

namespace vantor::sim {

namespace {

struct FactoryDpi {
    std::uint8_t sensorCode;
    std::array<std::uint16_t, proto::kDpiRegisterLevels> registers;
};

// Factory levels 1-6 as register codes. The 0x25 and 0x27 sensors number
// their registers from 1, the others from 0.
constexpr std::array<FactoryDpi, 6> kFactoryDpi{{
    {0x25, {7, 15, 31, 51, 55, 59}},
    {0x27, {9, 15, 23, 31, 49, 59}},
    {0x35, {7, 15, 31, 63, 119, 159}},
    {0x60, {9, 15, 23, 31, 49, 59}},
    {0x70, {23, 47, 95, 191, 289, 59}},
    {0x89, {9, 15, 23, 31, 49, 59}},
}};

std::array<std::uint16_t, proto::kDpiRegisterLevels> factoryRegisters(std::uint8_t sensorCode) {
    for (const FactoryDpi& row : kFactoryDpi)
        if (row.sensorCode == sensorCode)
            return row.registers;
    return kFactoryDpi[2].registers;  // an unknown sensor behaves as the 0x35 one
}

}  // namespace

MouseSettings factorySettings(std::uint8_t sensorCode) {
    MouseSettings s;
    // Device button 3 is the back button (0x08), device button 4 the forward one (0x10).
    s.keys = {{{keytype::kMouseButton, 0x01, 0},
               {keytype::kMouseButton, 0x02, 0},
               {keytype::kMouseButton, 0x04, 0},
               {keytype::kMouseButton, 0x08, 0},
               {keytype::kMouseButton, 0x10, 0},
               {keytype::kDpiFunction, 0x01, 0},
               {keytype::kDeviceFunction, 0x04, 0}}};
    s.dpi.enabledMask = 0x3F;
    s.dpi.currentLevel = 2;
    s.dpi.registers = factoryRegisters(sensorCode);
    s.dpiColours = {makeColour(255, 0, 0),     makeColour(0, 255, 0),    makeColour(0, 0, 255),
                    makeColour(255, 0, 255),   makeColour(255, 255, 0),  makeColour(0, 255, 255),
                    makeColour(255, 255, 255), makeColour(255, 255, 255)};
    s.pollingIntervalMs = 2;
    s.lighting.mode = 1;
    s.lighting.levelByte = 0x22;
    s.lighting.direction = 1;
    s.lighting.block = {1, 0x22, 1};
    s.liftOff = 2;
    s.debounceMs = 12;
    s.sleepTime = 6;
    s.moveLighting = 1;
    return s;
}

}  // namespace vantor::sim
