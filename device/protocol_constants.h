// The mouse's command protocol: report identifiers, frame offsets, command
// codes and sizes. Every byte position the protocol code touches is named here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "device/feature_transport.h"

namespace vantor::proto {

// Feature report 0x0C carries every command and the status reply.
inline constexpr std::uint8_t kWriteReportId = 0x0C;
// Input report 5 carries the mouse's own notifications.
inline constexpr std::uint8_t kInputReportId = 0x05;
inline constexpr std::uint8_t kInputMouseChange = 0x06;

// Write frame layout.
inline constexpr std::size_t kOffReportId = 0;
inline constexpr std::size_t kOffMarker = 1;
inline constexpr std::size_t kOffCommand = 2;
inline constexpr std::size_t kOffReserved = 3;
inline constexpr std::size_t kOffSequence = 4;
inline constexpr std::size_t kOffPacket = 5;  // index << 4 | count
inline constexpr std::size_t kOffLength = 6;
inline constexpr std::size_t kOffPayload = 7;
inline constexpr std::uint8_t kFrameMarker = 0x01;
inline constexpr std::uint8_t kSinglePacket = 0x01;
inline constexpr std::size_t kMaxPayload = kFeatureReportSize - kOffPayload;
static_assert(kMaxPayload == 26);

// Command codes (frame byte 2).
inline constexpr std::uint8_t kCmdKeyAssignment = 0x04;
inline constexpr std::uint8_t kCmdDpiLevels = 0x05;
inline constexpr std::uint8_t kCmdDpiColours = 0x06;
inline constexpr std::uint8_t kCmdPollingRate = 0x07;
inline constexpr std::uint8_t kCmdLighting = 0x08;
inline constexpr std::uint8_t kCmdLiftOff = 0x09;
inline constexpr std::uint8_t kCmdDebounce = 0x0A;
inline constexpr std::uint8_t kCmdPower = 0x0B;
inline constexpr std::uint8_t kCmdMacroData = 0x0E;
inline constexpr std::uint8_t kCmdFactoryReset = 0x0F;
inline constexpr std::uint8_t kCmdStatusQuery = 0x20;

// Payload sizes.
inline constexpr std::size_t kKeyAssignmentPayload = 4;  // device button, type, data1, data2
inline constexpr std::size_t kDpiLevelsPayload = 18;
inline constexpr std::size_t kDpiLevelsCompared = 17;
inline constexpr std::size_t kDpiRegisterLevels = 6;  // levels 7 and 8 are not sent
inline constexpr std::size_t kDpiColoursPayload = 24;
inline constexpr std::size_t kPollingPayload = 1;
inline constexpr std::size_t kLiftOffPayload = 2;
inline constexpr std::size_t kDebouncePayload = 1;
inline constexpr std::size_t kPowerPayload = 2;
inline constexpr std::size_t kFactoryResetPayload = 1;
inline constexpr std::uint8_t kFactoryResetValue = 0xFF;
static_assert(2 + 2 * kDpiRegisterLevels + 4 == kDpiLevelsPayload);
static_assert(3 * 8 == kDpiColoursPayload);

// Lighting block: mode, level byte, then mode-dependent data; at most 23 bytes.
inline constexpr std::size_t kLightingBlockMax = 23;
inline constexpr std::size_t kLightingColourPlaces = 7;
// The image keeps L followed by the block, zero-padded: frame bytes 6-30.
inline constexpr std::size_t kLightingAreaSize = 25;
static_assert(2 + 3 * kLightingColourPlaces == kLightingBlockMax);
static_assert(kLightingBlockMax + 1 <= kLightingAreaSize);
static_assert(kOffLength + kLightingAreaSize <= kFeatureReportSize);

// Macro download (command 0x0E).
inline constexpr std::size_t kMacroImageSize = 512;
inline constexpr std::uint8_t kMacroImageTag0 = 0x09;
inline constexpr std::uint8_t kMacroImageTag1 = 0x90;
inline constexpr std::size_t kMacroImageOffSlot = 2;
inline constexpr std::size_t kMacroImageOffCount = 3;
inline constexpr std::size_t kMacroImageOffGroups = 4;
inline constexpr std::size_t kMacroGroupSize = 3;
inline constexpr int kMacroMaxCommands = 168;
inline constexpr std::size_t kMacroPacketData = 25;  // frame bytes 8-32
inline constexpr std::size_t kMacroOffSlot = kOffPayload;
inline constexpr std::size_t kMacroOffData = kOffPayload + 1;
inline constexpr std::uint16_t kMacroDelayCap = 4095;
inline constexpr int kMacroSlotCount = 7;
static_assert(kMacroOffData + kMacroPacketData == kFeatureReportSize);
static_assert(kMacroImageOffGroups + kMacroGroupSize * kMacroMaxCommands <= kMacroImageSize);

// Status reply (feature report 0x0C read back).
inline constexpr std::size_t kStatusOffEcho = 2;
inline constexpr std::size_t kStatusOffEchoZero = 3;
inline constexpr std::size_t kStatusOffHasData = 6;
inline constexpr std::size_t kStatusOffSignature = 8;  // "R838", 4 bytes
inline constexpr std::size_t kStatusOffSensor = 15;
inline constexpr std::size_t kStatusOffBattery = 18;
inline constexpr std::size_t kStatusOffCharge = 19;
inline constexpr std::size_t kStatusOffOnline = 21;
inline constexpr std::uint8_t kStatusFill = 0xFF;

// The mouse needs this gap after every frame; the status query reads its
// reply this long after asking.
inline constexpr int kFrameGapMs = 60;
inline constexpr int kStatusReplyDelayMs = 10;

}  // namespace vantor::proto
