// DpiStepTable: the sensor's DPI steps. A level's `levelCodes` entry is an
// index into this list; each step has its DPI (held as DPI / 50) and the
// register code that goes on the wire.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "model/profile_settings.h"

namespace vantor {

struct DpiStepTable {
    static constexpr int kMaxSteps = 290;  // the largest sensor table (0x3370)

    int count = 0;
    std::array<std::uint16_t, kMaxSteps> dpiDiv50{};
    std::array<std::uint16_t, kMaxSteps> registerCode{};
    // Whether the lift-off panel is offered; cleared by every build for a
    // known sensor.
    bool liftOffPanelAvailable = true;

    // DPI of step i; 0 for an index outside the table.
    int dpiOf(int step) const;
    // Register code of step i. An index past the end (a profile written for
    // another sensor, a damaged file) takes the last step, never memory
    // outside the table; an empty table gives 0.
    std::uint16_t registerCodeOf(int step) const;
};

// Fills `table` for `sensor`. An unknown sensor leaves the table as it was
// and returns false.
bool BuildDpiStepTable(SensorId sensor, DpiStepTable& table);

// The sensor byte of the status reply (0x25, 0x27, 0x35, 0x60, 0x70, 0x89) as
// a SensorId; nothing for a code the table does not know.
std::optional<SensorId> sensorFromStatusCode(std::uint8_t code);

}  // namespace vantor
