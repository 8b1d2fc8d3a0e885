/*
 * Walks a HID report descriptor item by item. It tracks the global state and its push/pop stack,
 * the first usage since the last main item, and the collection depth. Input, output and feature
 * items inside a collection add bits to a total per kind and report id. When the depth returns to
 * zero, those totals become byte lengths, the top-level collection is appended and the totals are
 * cleared. Parsing stops at the first error, and collections closed before it stay in the result.
 */
#include "hid/hid_report_descriptor.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace vantor {

namespace {

// Item types and tags, HID 1.11 6.2.2.4 (Main), 6.2.2.7 (Global), 6.2.2.8 (Local).
constexpr int kTypeMain = 0;
constexpr int kTypeGlobal = 1;
constexpr int kTypeLocal = 2;

constexpr int kMainInput = 0x8;
constexpr int kMainOutput = 0x9;
constexpr int kMainCollection = 0xA;
constexpr int kMainFeature = 0xB;
constexpr int kMainEndCollection = 0xC;

constexpr int kGlobalUsagePage = 0x0;
constexpr int kGlobalReportSize = 0x7;
constexpr int kGlobalReportId = 0x8;
constexpr int kGlobalReportCount = 0x9;
constexpr int kGlobalPush = 0xA;
constexpr int kGlobalPop = 0xB;

constexpr int kLocalUsage = 0x0;

constexpr std::uint8_t kLongItemPrefix = 0xFE;

// Bounds that keep a hostile descriptor from costing memory or time.
constexpr std::size_t kMaxGlobalStack = 32;
// Nesting past this depth ends the parse with an error. Likewise the 33rd push onto the global
// stack fails, since the stack holds at most 32 entries.
constexpr int kMaxNesting = 64;

// Holds only the global items the parser uses; other global tags are decoded and ignored. Push
// copies the whole struct and pop restores it.
struct GlobalState {
    std::uint32_t usagePage = 0;
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint32_t reportId = 0;
};

enum Kind { kInput = 0, kOutput = 1, kFeature = 2 };

// Bits per (kind, report id) within one top-level collection.
using ReportBits = std::map<std::pair<int, std::uint32_t>, std::uint64_t>;

// Rounds each report id's bit total up to whole bytes and adds one byte for the id, then takes the
// largest. For example, 64 bits give (64 + 7) / 8 + 1 = 9 and 1 bit gives 2. A kind with no entry
// gives 0, and the result saturates at 0xFFFF.
std::uint16_t bytesFor(const ReportBits& bits, int kind) {
    std::uint64_t largest = 0;
    bool any = false;
    for (const auto& [key, count] : bits) {
        if (key.first != kind)
            continue;
        any = true;
        largest = std::max(largest, (count + 7) / 8 + 1);
    }
    if (!any)
        return 0;
    return static_cast<std::uint16_t>(std::min<std::uint64_t>(largest, 0xFFFF));
}

}  // namespace

HidDescriptorParse parseReportDescriptor(const std::uint8_t* data, std::size_t size) {
    HidDescriptorParse result;
    GlobalState global;
    std::vector<GlobalState> stack;
    std::uint32_t lastUsage = 0;
    int depth = 0;
    ReportBits bits;
    HidCollectionInfo current;

    // Must run only when the depth returns to zero. Clearing the totals lets the next top-level
    // collection start from nothing, even if it reuses the same report ids.
    auto closeTopLevel = [&] {
        current.inputReportLength = bytesFor(bits, kInput);
        current.outputReportLength = bytesFor(bits, kOutput);
        current.featureReportLength = bytesFor(bits, kFeature);
        result.collections.push_back(current);
        bits.clear();
    };

    std::size_t pos = 0;
    while (pos < size) {
        const std::uint8_t prefix = data[pos];
        if (prefix == kLongItemPrefix) {
            // Long item (6.2.2.3): prefix, data size, tag, data. No standard
            // long items exist; skip it whole.
            if (pos + 2 >= size) {
                result.error = "truncated long item at byte " + std::to_string(pos);
                break;
            }
            // The prefix, size and tag bytes must all exist before the size can be trusted. The
            // whole item is then 3 + size bytes, so a size of 2 spans 5 bytes.
            const std::size_t length = data[pos + 1];
            if (pos + 3 + length > size) {
                result.error = "truncated long item at byte " + std::to_string(pos);
                break;
            }
            pos += 3 + length;
            continue;
        }
        static constexpr std::array<std::size_t, 4> kSizes{0, 1, 2, 4};
        // The low two bits code the data size, and code 3 means four bytes. Bits 2–3 give the type
        // and the high nibble the tag. Type 3 matches no branch below, so it is skipped.
        const std::size_t length = kSizes[prefix & 0x3];
        const int type = (prefix >> 2) & 0x3;
        const int tag = prefix >> 4;
        if (pos + 1 + length > size) {
            result.error = "truncated item at byte " + std::to_string(pos);
            break;
        }
        // Data is little-endian: bytes 0x34 0x12 give 0x1234. Shorter data leaves the upper bits
        // zero, with no sign extension.
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < length; ++i) {
            value |= static_cast<std::uint32_t>(data[pos + 1 + i]) << (8 * i);
        }
        pos += 1 + length;

        if (type == kTypeMain) {
            switch (tag) {
                case kMainInput:
                case kMainOutput:
                case kMainFeature: {
                    if (depth == 0)
                        break;  // a field outside every collection belongs to none
                    const int kind =
                        tag == kMainInput ? kInput : (tag == kMainOutput ? kOutput : kFeature);
                    // Widening to 64 bits keeps size × count from wrapping. Each total is capped
                    // at 0xFFFFFF bits, which still yields the 0xFFFF byte cap. Fields of nested
                    // collections add to their top-level collection's totals.
                    const std::uint64_t fieldBits =
                        std::uint64_t{global.reportSize} * global.reportCount;
                    auto& total = bits[{kind, global.reportId}];
                    total = std::min<std::uint64_t>(total + fieldBits, 0xFFFFFFull);
                    break;
                }
                case kMainCollection:
                    // Only a top-level collection records a usage; nested ones just deepen.
                    if (depth == 0) {
                        current = HidCollectionInfo{};
                        current.usagePage = static_cast<std::uint16_t>(global.usagePage);
                        // A four-byte usage carries its own page in the high half.
                        if (lastUsage > 0xFFFF) {
                            current.usagePage = static_cast<std::uint16_t>(lastUsage >> 16);
                        }
                        current.usage = static_cast<std::uint16_t>(lastUsage & 0xFFFF);
                    }
                    if (++depth > kMaxNesting) {
                        result.error = "collections nested too deeply";
                        return result;
                    }
                    break;
                case kMainEndCollection:
                    if (depth == 0) {
                        result.error = "end collection without collection at byte " +
                                       std::to_string(pos - 1 - length);
                        return result;
                    }
                    if (--depth == 0)
                        closeTopLevel();
                    break;
                default:
                    break;
            }
            lastUsage = 0;  // local items apply to the next main item only
        } else if (type == kTypeGlobal) {
            switch (tag) {
                case kGlobalUsagePage:
                    global.usagePage = value;
                    break;
                case kGlobalReportSize:
                    global.reportSize = value;
                    break;
                case kGlobalReportCount:
                    global.reportCount = value;
                    break;
                case kGlobalReportId:
                    global.reportId = value;
                    break;
                case kGlobalPush:
                    if (stack.size() >= kMaxGlobalStack) {
                        result.error = "global item stack too deep";
                        return result;
                    }
                    stack.push_back(global);
                    break;
                case kGlobalPop:
                    if (stack.empty()) {
                        result.error = "pop without push";
                        return result;
                    }
                    global = stack.back();
                    stack.pop_back();
                    break;
                default:
                    break;
            }
        } else if (type == kTypeLocal) {
            // Only the first nonzero usage since the last main item is kept.
            if (tag == kLocalUsage && lastUsage == 0)
                lastUsage = value;
        }
    }
    // A truncation error is not overwritten by this check.
    if (result.error.empty() && depth != 0)
        result.error = "collection not closed";
    return result;
}

}  // namespace vantor
