#include "hid/hid_report_descriptor.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantor {
namespace {

HidDescriptorParse parse(const std::vector<std::uint8_t>& d) {
    return parseReportDescriptor(d.data(), d.size());
}

// The boot mouse of the HID 1.11 appendix B.2: 3 buttons, 5 bits padding, X and Y.
const std::vector<std::uint8_t> kBootMouse = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00, 0x05, 0x09, 0x19,
    0x01, 0x29, 0x03, 0x15, 0x00, 0x25, 0x01, 0x95, 0x03, 0x75, 0x01, 0x81, 0x02,
    0x95, 0x01, 0x75, 0x05, 0x81, 0x01, 0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x15,
    0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x02, 0x81, 0x06, 0xC0, 0xC0};

// A keyboard with report id 1 (modifiers, reserved byte, six keys; five LEDs
// and padding as output) and a consumer-control collection with report id 2.
const std::vector<std::uint8_t> kKeyboardAndConsumer = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x85, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29,
    0xE7, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0x95, 0x01,
    0x75, 0x08, 0x81, 0x01, 0x95, 0x05, 0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29,
    0x05, 0x91, 0x02, 0x95, 0x01, 0x75, 0x03, 0x91, 0x01, 0x95, 0x06, 0x75, 0x08,
    0x15, 0x00, 0x25, 0x65, 0x05, 0x07, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00, 0xC0,  // end keyboard
    0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x02, 0x15, 0x00, 0x26, 0xFF, 0x03,
    0x19, 0x00, 0x2A, 0xFF, 0x03, 0x75, 0x10, 0x95, 0x01, 0x81, 0x00, 0xC0};

// Vendor page 0xFF00: one collection with a 32-byte input report (id 5), one
// with a 32-byte feature report (id 0x0C), as a gaming mouse carries its protocol.
const std::vector<std::uint8_t> kVendorPair = {
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x05, 0x15, 0x00, 0x26,
    0xFF, 0x00, 0x75, 0x08, 0x95, 0x20, 0x09, 0x01, 0x81, 0x02, 0xC0,  // input collection
    0x06, 0x00, 0xFF, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x0C, 0x15, 0x00, 0x26,
    0xFF, 0x00, 0x75, 0x08, 0x95, 0x20, 0x09, 0x02, 0xB1, 0x02, 0xC0};

TEST(ReportDescriptor, BootMouseCountsTheIdByteEvenWithoutIds) {
    const auto r = parse(kBootMouse);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.collections.size(), 1u);
    EXPECT_EQ(r.collections[0].usagePage, 0x01);
    EXPECT_EQ(r.collections[0].usage, 0x02);
    EXPECT_EQ(r.collections[0].inputReportLength, 4) << "3 data bytes inside a physical collection";
    EXPECT_EQ(r.collections[0].outputReportLength, 0);
    EXPECT_EQ(r.collections[0].featureReportLength, 0);
}

TEST(ReportDescriptor, SplitsTopLevelCollectionsAndKeepsReportsApart) {
    const auto r = parse(kKeyboardAndConsumer);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.collections.size(), 2u);
    EXPECT_EQ(r.collections[0].usage, 0x06);
    EXPECT_EQ(r.collections[0].inputReportLength, 9);
    EXPECT_EQ(r.collections[0].outputReportLength, 2);
    EXPECT_EQ(r.collections[1].usagePage, 0x0C);
    EXPECT_EQ(r.collections[1].inputReportLength, 3);
}

TEST(ReportDescriptor, VendorCollectionsOf33Bytes) {
    const auto r = parse(kVendorPair);
    ASSERT_EQ(r.collections.size(), 2u);
    EXPECT_EQ(r.collections[0].usagePage, 0xFF00);
    EXPECT_EQ(r.collections[0].inputReportLength, 33);
    EXPECT_EQ(r.collections[0].featureReportLength, 0);
    EXPECT_EQ(r.collections[1].inputReportLength, 0);
    EXPECT_EQ(r.collections[1].featureReportLength, 33);
}

TEST(ReportDescriptor, LargestReportOfEachKindWins) {
    // Two feature reports in one collection: id 1 of 8 bytes, id 2 of 20 bytes.
    const std::vector<std::uint8_t> d = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75,
                                         0x08, 0x85, 0x01, 0x95, 0x08, 0xB1, 0x02, 0x85,
                                         0x02, 0x95, 0x14, 0xB1, 0x02, 0xC0};
    const auto r = parse(d);
    ASSERT_EQ(r.collections.size(), 1u);
    EXPECT_EQ(r.collections[0].featureReportLength, 21);
}

TEST(ReportDescriptor, PushPopRestoresGlobals) {
    // Report size 8 count 4 is pushed; size 1 count 1 is used once; pop
    // brings back 8 × 4 for the second field: 1 bit + 32 bits = 5 bytes + id.
    const std::vector<std::uint8_t> d = {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x75,
                                         0x08, 0x95, 0x04, 0xA4, 0x75, 0x01, 0x95,
                                         0x01, 0x81, 0x02, 0xB4, 0x81, 0x02, 0xC0};
    const auto r = parse(d);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.collections[0].inputReportLength, 6);
}

TEST(ReportDescriptor, LongItemsAreSkipped) {
    std::vector<std::uint8_t> d = {0xFE, 0x02, 0x10, 0xAA, 0xBB};
    d.insert(d.end(), kBootMouse.begin(), kBootMouse.end());
    const auto r = parse(d);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.collections.size(), 1u);
}

TEST(ReportDescriptor, DamagedDescriptorsSayWhatIsWrongAndKeepWhatParsed) {
    std::vector<std::uint8_t> truncated(kVendorPair.begin(), kVendorPair.end() - 3);
    auto r = parse(truncated);
    EXPECT_EQ(r.collections.size(), 1u) << "the first collection was complete";
    EXPECT_EQ(r.error, "collection not closed");

    r = parse({0x05});  // a usage page item missing its data byte
    EXPECT_EQ(r.error, "truncated item at byte 0");

    r = parse({0xC0});
    EXPECT_EQ(r.error, "end collection without collection at byte 0");

    r = parse({0xB4});
    EXPECT_EQ(r.error, "pop without push");

    std::vector<std::uint8_t> deep;
    for (int i = 0; i < 100; ++i)
        deep.push_back(0xA4);
    r = parse(deep);
    EXPECT_EQ(r.error, "global item stack too deep");

    r = parse({});
    EXPECT_TRUE(r.collections.empty());
    EXPECT_TRUE(r.error.empty());
}

TEST(ReportDescriptor, HugeCountsSaturateInsteadOfWrapping) {
    // Report size 0xFFFFFFFF bits, count 0xFFFFFFFF.
    const std::vector<std::uint8_t> d = {0x06, 0x00, 0xFF, 0xA1, 0x01, 0x77, 0xFF,
                                         0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF,
                                         0xFF, 0x81, 0x02, 0x81, 0x02, 0xC0};
    const auto r = parse(d);
    ASSERT_EQ(r.collections.size(), 1u);
    EXPECT_EQ(r.collections[0].inputReportLength, 0xFFFF);
}

}  // namespace
}  // namespace vantor
