/*
 * Decodes the status reply and the mouse-change input report into plain structs. Each decoder
 * returns nothing unless its identifying bytes match.
 */
#include "device/mouse_reports.h"

#include <algorithm>
#include <array>

#include "device/protocol_constants.h"
#include "model/polling_rate.h"

namespace vantor {

namespace {

constexpr std::array<std::uint8_t, 4> kSignature = {'R', '8', '3', '8'};
constexpr std::uint8_t kCharging = 1;
constexpr std::uint8_t kCharged = 2;
constexpr std::uint8_t kFullBattery = 100;
constexpr std::size_t kInputOffInterval = 3;
constexpr std::size_t kInputOffLevel = 4;

}  // namespace

std::optional<StatusReply> decodeStatusReply(const FeatureReport& r) {
    if (r[proto::kStatusOffHasData] == 0 || r[proto::kStatusOffEcho] != proto::kCmdStatusQuery ||
        r[proto::kStatusOffEchoZero] != 0x00)
        return std::nullopt;
    StatusReply s;
    // A signature mismatch does not reject the reply; it only clears the flag.
    s.signature =
        std::equal(kSignature.begin(), kSignature.end(), r.begin() + proto::kStatusOffSignature);
    s.online = r[proto::kStatusOffOnline] != 0;
    s.sensorCode = r[proto::kStatusOffSensor];
    s.batteryPercent = r[proto::kStatusOffBattery];
    const std::uint8_t charge = r[proto::kStatusOffCharge];
    // Only charge bytes 1 and 2 are recognised, and any other value, such as 7, reads as on
    // battery.
    s.chargeState = charge == kCharging ? 1 : charge == kCharged ? 2 : 0;
    if (charge == kCharged)
        s.batteryPercent = kFullBattery;
    return s;
}

std::optional<MouseChange> decodeMouseChange(const FeatureReport& input) {
    if (input[0] != proto::kInputReportId || input[1] != proto::kInputMouseChange)
        return std::nullopt;
    MouseChange c;
    c.rateIndex = static_cast<std::uint8_t>(pollingRateIndexOfInterval(input[kInputOffInterval]));
    const std::uint8_t level = input[kInputOffLevel];
    // Level byte 3 gives index 2, and without the check, byte 0 would wrap to 255.
    c.levelIndex = level == 0 ? 0 : static_cast<std::uint8_t>(level - 1);
    return c;
}

}  // namespace vantor
