/*
 * Expands each known sensor's DPI steps from constant runs of evenly spaced values, and maps the
 * sensor byte of the status reply to a sensor id. Each sensor row gives its runs, its expected
 * step count and the offset added to a step index to form its register code. A compile-time check
 * proves that each row's runs give that count and fit in kMaxSteps. BuildDpiStepTable writes the
 * runs into the table's parallel DPI/50 and register-code arrays, and dpiOf and registerCodeOf
 * read them back with range guards.
 */
#include "device/dpi_step_table.h"

#include <algorithm>
#include <span>

namespace vantor {

namespace {

// A run of steps from `first` to `last` DPI (inclusive) by `step`.
struct DpiRun {
    std::uint16_t first;
    std::uint16_t last;
    std::uint16_t step;
};

struct SensorSteps {
    SensorId sensor;
    std::uint8_t statusCode;    // byte 15 of the status reply
    std::uint8_t codeOffset;    // register code = step index + offset
    std::uint16_t expectCount;  // checked against the runs below
    std::span<const DpiRun> runs;
};

constexpr DpiRun k3325[] = {
    {200, 5000, 100}, {5500, 6000, 500}, {6400, 6400, 100}, {7000, 10000, 500}};
constexpr DpiRun k3327[] = {{200, 6200, 100}, {6500, 12000, 500}, {12400, 12400, 100}};
constexpr DpiRun k3335[] = {{100, 16000, 100}};
// The last step is 24000, not 12100.
constexpr DpiRun k3360[] = {{100, 12000, 100}, {24000, 24000, 100}};
constexpr DpiRun k3370[] = {{50, 10000, 50}, {10100, 19000, 100}};
constexpr DpiRun k3389[] = {{100, 16000, 100}};

constexpr SensorSteps kSensors[] = {
    {0x3325, 0x25, 1, 59, k3325},  {0x3327, 0x27, 1, 74, k3327},  {0x3335, 0x35, 0, 160, k3335},
    {0x3360, 0x60, 0, 121, k3360}, {0x3370, 0x70, 0, 290, k3370}, {0x3389, 0x89, 0, 160, k3389},
};

// Each run gives (last - first) / step + 1 steps. For 0x3325 that is 49 + 2 + 1 + 7 = 59; a
// one-value run such as {6400, 6400, 100} counts as 1.
constexpr int countSteps(std::span<const DpiRun> runs) {
    int n = 0;
    for (const DpiRun& r : runs)
        n += (r.last - r.first) / r.step + 1;
    return n;
}

constexpr bool countsMatch() {
    for (const SensorSteps& s : kSensors)
        if (countSteps(s.runs) != s.expectCount || s.expectCount > DpiStepTable::kMaxSteps)
            return false;
    return true;
}
// A mistyped run or count fails the build. This also keeps the fill loop in BuildDpiStepTable from
// writing past kMaxSteps.
static_assert(countsMatch(), "a sensor's DPI runs do not give its step count");

}  // namespace

int DpiStepTable::dpiOf(int step) const {
    if (step < 0 || step >= count)
        return 0;
    // Every run value is a multiple of 50, so storing DPI / 50 loses nothing; 0x3325 step 6 holds
    // 16 and gives 800.
    return 50 * dpiDiv50[static_cast<std::size_t>(step)];
}

std::uint16_t DpiStepTable::registerCodeOf(int step) const {
    if (count <= 0)
        return 0;
    // Out-of-range steps take the nearest end: for 0x3325, step -1 reads step 0 (code 1) and step
    // 289 reads step 58 (code 59).
    step = std::clamp(step, 0, count - 1);
    return registerCode[static_cast<std::size_t>(step)];
}

bool BuildDpiStepTable(SensorId sensor, DpiStepTable& table) {
    const auto* row = std::find_if(std::begin(kSensors), std::end(kSensors),
                                   [sensor](const SensorSteps& s) { return s.sensor == sensor; });
    if (row == std::end(kSensors))
        return false;
    // This matches the number of steps the loop writes, because the static_assert checked it.
    table.count = row->expectCount;
    // Both arrays are cleared so that a smaller sensor leaves no steps behind from a larger one,
    // such as 0x3370's 290.
    table.dpiDiv50.fill(0);
    table.registerCode.fill(0);
    std::size_t i = 0;
    for (const DpiRun& run : row->runs) {
        for (int dpi = run.first; dpi <= run.last; dpi += run.step, ++i) {
            table.dpiDiv50[i] = static_cast<std::uint16_t>(dpi / 50);
            // The register code is the index plus the row's offset, so 0x3325 step 6 goes on the
            // wire as 7.
            table.registerCode[i] = static_cast<std::uint16_t>(i + row->codeOffset);
        }
    }
    table.liftOffPanelAvailable = false;
    return true;
}

std::optional<SensorId> sensorFromStatusCode(std::uint8_t code) {
    // The first row with a matching status byte wins; an unknown byte falls through to nullopt.
    for (const SensorSteps& s : kSensors)
        if (s.statusCode == code)
            return s.sensor;
    return std::nullopt;
}

}  // namespace vantor
