// Report descriptors come from the kernel but describe whatever a device
// claims; the parser must survive any bytes.
#include <cstddef>
#include <cstdint>

#include "hid/hid_report_descriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parse = vantor::parseReportDescriptor(data, size);
    // Every collection needs at least its two opening bytes.
    if (parse.collections.size() > size / 2)
        __builtin_trap();
    return 0;
}
