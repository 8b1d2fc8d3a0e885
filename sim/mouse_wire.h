// The wire format as the mouse reads it: report identifiers, frame offsets,
// command codes and the limits the mouse enforces.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace vantor::sim {

// Every write and the status read use feature report 0x0C.
inline constexpr std::uint8_t kCommandReportId = 0x0C;
inline constexpr std::uint8_t kCommandMarker = 0x01;  // byte 1 of every write
// The mouse's own notifications: input report 5, kind 6 = level or rate changed.
inline constexpr std::uint8_t kInputReportId = 0x05;
inline constexpr std::uint8_t kMouseChangeKind = 0x06;

// Byte offsets of a write frame.
inline constexpr std::size_t kIdOffset = 0;
inline constexpr std::size_t kMarkerOffset = 1;
inline constexpr std::size_t kCommandOffset = 2;
inline constexpr std::size_t kReservedOffset = 3;
inline constexpr std::size_t kSequenceOffset = 4;
inline constexpr std::size_t kPacketOffset = 5;  // index << 4 | count
inline constexpr std::size_t kLengthOffset = 6;
inline constexpr std::size_t kPayloadOffset = 7;
inline constexpr std::size_t kMaxPayload = 26;
inline constexpr std::uint8_t kSinglePacket = 0x01;

namespace command {
inline constexpr std::uint8_t kKeyAssignment = 0x04;
inline constexpr std::uint8_t kDpiLevels = 0x05;
inline constexpr std::uint8_t kDpiColours = 0x06;
inline constexpr std::uint8_t kPollingRate = 0x07;
inline constexpr std::uint8_t kLighting = 0x08;
inline constexpr std::uint8_t kLiftOff = 0x09;
inline constexpr std::uint8_t kDebounce = 0x0A;
inline constexpr std::uint8_t kPower = 0x0B;
inline constexpr std::uint8_t kMacroData = 0x0E;
inline constexpr std::uint8_t kFactoryReset = 0x0F;
inline constexpr std::uint8_t kStatusQuery = 0x20;
}  // namespace command

// Input report 5/6: byte 3 = report interval in ms, byte 4 = level, 1-based.
inline constexpr std::size_t kChangeIntervalOffset = 3;
inline constexpr std::size_t kChangeLevelOffset = 4;

// Status reply offsets.
inline constexpr std::size_t kSignatureOffset = 8;  // "R838", 4 bytes
inline constexpr std::size_t kSensorOffset = 15;
inline constexpr std::size_t kBatteryOffset = 18;
inline constexpr std::size_t kChargeOffset = 19;
inline constexpr std::size_t kOnlineOffset = 21;
inline constexpr char kSignature[] = "R838";
// Data bytes 7-21 of the reply.
inline constexpr std::uint8_t kStatusDataLength = 15;

// The mouse needs this long after a frame before it takes the next one.
inline constexpr std::chrono::milliseconds kSettleTime{60};

inline constexpr int kButtonCount = 7;
inline constexpr int kDpiLevelCount = 8;
inline constexpr int kDpiRegisterCount = 6;  // levels 7 and 8 are never sent
inline constexpr int kMacroSlotCount = 7;
inline constexpr std::size_t kMacroImageSize = 512;
inline constexpr std::size_t kMacroHeaderSize = 4;  // 09 90 slot count
inline constexpr std::size_t kMacroChunk = 25;      // image bytes per packet
inline constexpr int kMaxLightingMode = 9;
inline constexpr int kLightingColourPlaces = 7;

}  // namespace vantor::sim
