/*
 * Tests MacroAssembler with helpers that build packed 3-byte command groups and split them into
 * packets the way a sender would: 25 data bytes each, index in the high nibble and count in the
 * low one. The cases cover a two-packet download, the empty macro, skipped, missing and restarted
 * packets, header and payload faults, and a download too long for a 4-bit count.
 */
#include "sim/macro_assembler.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantor::sim {
namespace {

// Each command is three bytes (0x30, i, 4 + i), so 10 commands give 30 bytes.
std::vector<std::uint8_t> groups(std::size_t commands) {
    std::vector<std::uint8_t> g;
    for (std::size_t i = 0; i < commands; ++i)
        g.insert(g.end(), {0x30, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(4 + i)});
    return g;
}

// The packets of one download: byte 5, then slot + data.
struct Packet {
    std::uint8_t packetByte;
    std::vector<std::uint8_t> payload;
};

std::vector<Packet> packets(int slot, const std::vector<std::uint8_t>& g) {
    // Ceiling of size / 25, but at least one packet so an empty macro still sends the slot byte.
    // 30 bytes give 2, 60 give 3, and 378 (126 commands) give 16.
    const std::size_t count = std::max<std::size_t>(1, (g.size() + 24) / 25);
    std::vector<Packet> out;
    for (std::size_t p = 0; p < count; ++p) {
        // `count & 0x0F` keeps only the low nibble, so 16 packets are numbered with count 0.
        Packet pk{static_cast<std::uint8_t>((p << 4) | (count & 0x0F)),
                  {static_cast<std::uint8_t>(slot)}};
        const std::size_t from = 25 * p;
        const std::size_t to = std::min(g.size(), from + 25);
        pk.payload.insert(pk.payload.end(), g.begin() + static_cast<long>(from),
                          g.begin() + static_cast<long>(to));
        out.push_back(pk);
    }
    return out;
}

TEST(MacroAssembler, TwoPacketDownloadBuildsTheImage) {
    MacroAssembler a;
    const auto g = groups(10);  // 30 bytes: 25 + 5
    const auto pk = packets(2, g);
    ASSERT_EQ(pk.size(), 2u);
    // 0x02 is index 0 of 2; 0x12 is index 1 of 2.
    EXPECT_EQ(pk[0].packetByte, 0x02);
    EXPECT_EQ(pk[1].packetByte, 0x12);
    // The slot byte plus the 5 bytes left after the first 25.
    EXPECT_EQ(pk[1].payload.size(), 6u);

    const auto first = a.take(pk[0].packetByte, pk[0].payload);
    EXPECT_FALSE(first.violation);
    EXPECT_EQ(first.completedSlot, 0);
    EXPECT_TRUE(a.inProgress(2));
    const auto done = a.take(pk[1].packetByte, pk[1].payload);
    EXPECT_FALSE(done.violation);
    ASSERT_EQ(done.completedSlot, 2);
    EXPECT_EQ(done.image[0], 0x09);
    EXPECT_EQ(done.image[1], 0x90);
    EXPECT_EQ(done.image[2], 2);
    EXPECT_EQ(done.image[3], 10);
    EXPECT_TRUE(std::equal(g.begin(), g.end(), done.image.begin() + 4));
    // The byte after the last group stays zero.
    EXPECT_EQ(done.image[4 + g.size()], 0);
    EXPECT_FALSE(a.inProgress(2));
}

TEST(MacroAssembler, EmptyMacroIsOnePacketWithTheSlotOnly) {
    MacroAssembler a;
    // 0x01 is index 0 of 1 with only the slot byte; an empty last packet is allowed because the
    // count is 1.
    const auto done = a.take(0x01, std::vector<std::uint8_t>{5});
    EXPECT_FALSE(done.violation);
    ASSERT_EQ(done.completedSlot, 5);
    EXPECT_EQ(done.image[3], 0);
}

TEST(MacroAssembler, BrokenDownloadsAreCountedAndNeverStored) {
    const auto g = groups(20);  // 60 bytes: three packets
    const auto pk = packets(1, g);
    ASSERT_EQ(pk.size(), 3u);
    {
        MacroAssembler a;  // packet 1 skipped
        a.take(pk[0].packetByte, pk[0].payload);
        // Index 2 arrives while index 1 is expected, so the download fails and the slot is
        // cleared.
        const auto o = a.take(pk[2].packetByte, pk[2].payload);
        EXPECT_EQ(o.violation, Violation::BadPacket);
        EXPECT_EQ(o.completedSlot, 0);
        EXPECT_FALSE(a.inProgress(1));
    }
    {
        MacroAssembler a;  // a continuation without a start
        EXPECT_EQ(a.take(pk[1].packetByte, pk[1].payload).violation, Violation::BadPacket);
    }
    {
        MacroAssembler a;  // restarted: the first attempt counts, the second completes
        a.take(pk[0].packetByte, pk[0].payload);
        // The repeated first packet reports the abandoned attempt but starts a fresh one, which
        // packets 1 and 2 then complete.
        EXPECT_EQ(a.take(pk[0].packetByte, pk[0].payload).violation, Violation::BadPacket);
        a.take(pk[1].packetByte, pk[1].payload);
        const auto o = a.take(pk[2].packetByte, pk[2].payload);
        EXPECT_FALSE(o.violation);
        EXPECT_EQ(o.completedSlot, 1);
    }
    MacroAssembler a;
    // Packet byte 0x00 gives count 0.
    EXPECT_EQ(a.take(0x00, std::vector<std::uint8_t>{1}).violation, Violation::BadPacket)
        << "count 0";
    // 0x22 is index 2 with count 2.
    EXPECT_EQ(a.take(0x22, std::vector<std::uint8_t>{1, 0}).violation, Violation::BadPacket)
        << "index beyond count";
    // Index 0 of 2 is not the last packet but carries 3 data bytes instead of a full packet.
    EXPECT_EQ(a.take(0x02, std::vector<std::uint8_t>{1, 0x30, 0, 4}).violation,
              Violation::BadPacket)
        << "short packet before the last";
    // The slot is checked before the packet byte, so slot 8 gives BadPayload.
    EXPECT_EQ(a.take(0x01, std::vector<std::uint8_t>{8, 0x30, 0, 4}).violation,
              Violation::BadPayload)
        << "slot 8";
    // Two data bytes are not a whole 3-byte group, which is found only once the last packet
    // completes.
    EXPECT_EQ(a.take(0x01, std::vector<std::uint8_t>{1, 0x30, 0}).violation, Violation::BadPayload)
        << "not whole groups";
}

TEST(MacroAssembler, SixteenPacketsCannotBeNumberedInFourBits) {
    // 126 commands need 16 packets; the count nibble reads 0 and the download
    // is refused instead of being stored wrong.
    MacroAssembler a;
    const auto pk = packets(3, groups(126));
    ASSERT_EQ(pk.size(), 16u);
    int violations = 0;
    for (const Packet& p : pk) {
        const auto o = a.take(p.packetByte, p.payload);
        violations += o.violation ? 1 : 0;
        EXPECT_EQ(o.completedSlot, 0);
    }
    // Each of the 16 packets reads count 0 and fails on its own, so there is one violation per
    // packet.
    EXPECT_EQ(violations, 16);
}

}  // namespace
}  // namespace vantor::sim
