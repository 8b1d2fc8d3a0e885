// The status reply and the input reports come from the device: their decoders
// must accept any 33 bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "device/mouse_reports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantor::FeatureReport report{};
    std::copy_n(data, std::min(size, report.size()), report.begin());
    if (const auto reply = vantor::decodeStatusReply(report)) {
        if (reply->chargeState < 0 || reply->chargeState > 2)
            __builtin_trap();
        if (reply->chargeState == 2 && reply->batteryPercent != 100)
            __builtin_trap();
    }
    if (const auto change = vantor::decodeMouseChange(report)) {
        if (change->rateIndex > 3 || change->levelIndex > 254)
            __builtin_trap();
    }
    return 0;
}
