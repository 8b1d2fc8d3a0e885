// FeatureTransport: the seam between the command protocol and whatever carries
// its 33-byte feature reports: the HID link to the real mouse, or the virtual
// mouse in tests and demos.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vantor {

inline constexpr std::size_t kFeatureReportSize = 33;
using FeatureReport = std::array<std::uint8_t, kFeatureReportSize>;

// Which feature handle carries writes: the cable when it is open, else the receiver.
enum class LinkKind { None, Cable, Receiver };

// "cable", "receiver" or "none", as logs and the command line print it.
constexpr std::string_view linkName(LinkKind link) {
    switch (link) {
        case LinkKind::Cable:
            return "cable";
        case LinkKind::Receiver:
            return "receiver";
        case LinkKind::None:
            break;
    }
    return "none";
}

class FeatureTransport {
public:
    virtual ~FeatureTransport() = default;

    // The handle writes and queries go to right now.
    virtual LinkKind activeLink() const = 0;
    // Sends one feature report on the active handle; false when none is open or
    // the send failed.
    virtual bool sendFeature(const FeatureReport& report) = 0;
    // Gets one feature report (report id in byte 0 on entry) from the active handle.
    virtual bool getFeature(FeatureReport& report) = 0;
};

}  // namespace vantor
