/*
 * Compares and commits the byte areas of the device image. differs() answers true for a stale
 * area, otherwise compares only the area's compared prefix. store() copies the bytes in and clears
 * the stale mark, and seed() stores the bytes but puts back a mark that was already set.
 */
#include "device/device_image.h"

#include <algorithm>
#include <cassert>

namespace vantor {

bool DeviceImage::differs(ImageArea area, std::span<const std::uint8_t> bytes) const {
    if (isStale(area))
        return true;
    const ImageAreaLayout l = layout(area);
    assert(bytes.size() == l.size);
    std::size_t compared = l.compared;
    // Example: with bytes[0] = 5, six bytes are compared, the length byte plus five; the min keeps
    // an oversized length inside the area.
    if (compared == 0)  // lighting: the length byte and the block it names
        compared = std::min<std::size_t>(bytes[0] + std::size_t{1}, l.size);
    return !std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(compared),
                       data_.begin() + static_cast<std::ptrdiff_t>(l.offset));
}

void DeviceImage::store(ImageArea area, std::span<const std::uint8_t> bytes) {
    const ImageAreaLayout l = layout(area);
    assert(bytes.size() == l.size);
    // The min bounds the copy to the area even when the assert is compiled out.
    std::copy_n(bytes.begin(), std::min(bytes.size(), l.size),
                data_.begin() + static_cast<std::ptrdiff_t>(l.offset));
    stale_.reset(static_cast<std::size_t>(area));
}

void DeviceImage::seed(ImageArea area, std::span<const std::uint8_t> bytes) {
    const bool wasStale = isStale(area);
    store(area, bytes);
    if (wasStale)
        markStale(area);
}

// The range is inclusive and follows the enum order, so first must not come after last.
bool DeviceImage::anyStale(ImageArea first, ImageArea last) const {
    for (auto a = static_cast<std::size_t>(first); a <= static_cast<std::size_t>(last); ++a)
        if (stale_.test(a))
            return true;
    return false;
}

}  // namespace vantor
