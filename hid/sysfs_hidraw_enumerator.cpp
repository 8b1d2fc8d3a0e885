/*
 * Lists the hidraw nodes under a sysfs class directory and sorts them by node number. For each
 * node it reads vendor and product from the device uevent and report lengths from the report
 * descriptor, emitting one interface per top-level collection. Nodes whose files cannot be read or
 * parsed get a reason in the skipped list. A partly parsed descriptor yields both a skipped line
 * and its finished collections.
 */
#include "hid/sysfs_hidraw_enumerator.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "hid/hid_report_descriptor.h"

namespace vantor {

namespace {

// A report descriptor is at most 4096 bytes (HID_MAX_DESCRIPTOR_SIZE).
constexpr std::size_t kMaxDescriptorSize = 4096;
constexpr std::size_t kMaxUeventSize = 16384;

// Reads one byte past the limit so that an oversized file can be told from one of exactly the
// limit. Oversized or bad reads give nullopt, while an empty file gives an empty string. Reaching
// end of file only sets failbit, which is expected here.
std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(limit + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > limit)
        return std::nullopt;
    return bytes;
}

// "HID_ID=0003:0000248A:00005B2E" → vendor 0x248A, product 0x5B2E.
bool parseHidId(const std::string& uevent, std::uint16_t& vendor, std::uint16_t& product) {
    const std::string key = "HID_ID=";
    std::size_t at = 0;
    // Accepts the key only at the start of the text or of a line, so a longer variable name ending
    // in HID_ID= is passed over.
    while ((at = uevent.find(key, at)) != std::string::npos) {
        if (at == 0 || uevent[at - 1] == '\n')
            break;
        at += key.size();
    }
    if (at == std::string::npos)
        return false;
    const std::size_t end = uevent.find('\n', at);
    // Without a trailing newline, end is npos and the length becomes huge, which substr clamps to
    // the rest of the text.
    const std::string value = uevent.substr(at + key.size(), end - at - key.size());
    unsigned bus = 0, v = 0, p = 0;
    // The bus field must parse but is not used. Ids wider than 16 bits are rejected rather than
    // truncated.
    if (std::sscanf(value.c_str(), "%x:%x:%x", &bus, &v, &p) != 3)
        return false;
    if (v > 0xFFFF || p > 0xFFFF)
        return false;
    vendor = static_cast<std::uint16_t>(v);
    product = static_cast<std::uint16_t>(p);
    return true;
}

// "hidraw12" → 12; anything else → nullopt.
std::optional<unsigned> nodeNumber(const std::string& name) {
    const std::string prefix = "hidraw";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    unsigned n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        // Testing n before multiplying keeps it from wrapping: 100000 may take one more digit, so
        // the largest accepted number is 1000009. A bare "hidraw" fails the size check above.
        if (name[i] < '0' || name[i] > '9' || n > 100000)
            return std::nullopt;
        n = n * 10 + static_cast<unsigned>(name[i] - '0');
    }
    return n;
}

}  // namespace

SysfsEnumeration enumerateHidraw(const std::filesystem::path& sysRoot,
                                 const std::filesystem::path& devRoot) {
    SysfsEnumeration result;
    std::vector<std::pair<unsigned, std::filesystem::path>> nodes;
    std::error_code ec;
    // A missing directory sets ec and yields no nodes instead of throwing. Names that are not
    // hidraw plus digits are dropped without a skipped line.
    for (std::filesystem::directory_iterator it(sysRoot / "class" / "hidraw", ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (auto n = nodeNumber(name))
            nodes.emplace_back(*n, it->path());
    }
    // The numeric key puts hidraw2 before hidraw10.
    std::sort(nodes.begin(), nodes.end());

    for (const auto& [number, node] : nodes) {
        const std::string name = node.filename().string();
        const auto uevent = readSmallFile(node / "device" / "uevent", kMaxUeventSize);
        std::uint16_t vendor = 0, product = 0;
        if (!uevent || !parseHidId(*uevent, vendor, product)) {
            result.skipped.push_back(name + ": no HID_ID in device/uevent");
            continue;
        }
        const auto descriptor =
            readSmallFile(node / "device" / "report_descriptor", kMaxDescriptorSize);
        if (!descriptor) {
            result.skipped.push_back(name + ": report descriptor cannot be read");
            continue;
        }
        const HidDescriptorParse parse = parseReportDescriptor(
            reinterpret_cast<const std::uint8_t*>(descriptor->data()), descriptor->size());
        if (!parse.error.empty()) {
            result.skipped.push_back(name + ": report descriptor: " + parse.error);
        }
        // Collections parsed before an error are still real collections.
        for (const HidCollectionInfo& c : parse.collections) {
            HidInterfaceInfo info;
            // Counts interfaces across all nodes, so the index stays contiguous when nodes are
            // skipped.
            info.memberIndex = static_cast<int>(result.interfaces.size());
            info.path = (devRoot / name).string();
            info.vendor = vendor;
            info.product = product;
            info.inputReportLength = c.inputReportLength;
            info.featureReportLength = c.featureReportLength;
            result.interfaces.push_back(std::move(info));
        }
    }
    return result;
}

}  // namespace vantor
