/*
 * Builds small sysfs trees in a temporary directory and runs enumerateHidraw on them. The tests
 * check that entries follow numeric node order and that one node can yield several entries. They
 * also check that memberIndex runs without gaps and that skipped nodes are reported in node order
 * with their reasons.
 */
#include "hid/sysfs_hidraw_enumerator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;

const std::vector<std::uint8_t> kMouseInput = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85,
                                               0x05, 0x75, 0x08, 0x95, 0x20, 0x81, 0x02, 0xC0};
const std::vector<std::uint8_t> kMouseFeature = {0x06, 0x00, 0xFF, 0x09, 0x02, 0xA1, 0x01, 0x85,
                                                 0x0C, 0x75, 0x08, 0x95, 0x20, 0xB1, 0x02, 0xC0};
const std::vector<std::uint8_t> kBootKeyboardish = {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x75,
                                                    0x08, 0x95, 0x08, 0x81, 0x00, 0xC0};

// Writes HID_ID between other uevent lines so the line-start search is exercised. A null
// descriptor leaves the report_descriptor file absent.
class FakeSysfs {
public:
    void addNode(const std::string& name, const std::string& hidId,
                 const std::vector<std::uint8_t>* descriptor) {
        const auto dir = dir_.path() / "class" / "hidraw" / name / "device";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "uevent")
            << "DRIVER=hid-generic\nHID_ID=" << hidId << "\nHID_NAME=Test\n";
        if (descriptor) {
            std::ofstream out(dir / "report_descriptor", std::ios::binary);
            out.write(reinterpret_cast<const char*>(descriptor->data()),
                      static_cast<std::streamsize>(descriptor->size()));
        }
    }
    std::filesystem::path root() const { return dir_.path(); }

private:
    TempDir dir_;
};

TEST(SysfsEnumeration, ListsCollectionsInNodeThenCollectionOrder) {
    FakeSysfs sys;
    std::vector<std::uint8_t> both = kMouseInput;
    both.insert(both.end(), kMouseFeature.begin(), kMouseFeature.end());
    // Nodes are created out of order; numerically hidraw10 sorts after hidraw2 though it precedes
    // it by name. One collection plus two plus two give the five entries.
    sys.addNode("hidraw10", "0003:0000248A:00005B2F", &both);             // receiver, after hidraw2
    sys.addNode("hidraw2", "0003:0000248A:00005B2E", &both);              // cable
    sys.addNode("hidraw0", "0003:0000046D:0000C52B", &kBootKeyboardish);  // another vendor
    const auto e = enumerateHidraw(sys.root(), "/dev");
    ASSERT_EQ(e.interfaces.size(), 5u);
    EXPECT_TRUE(e.skipped.empty());

    EXPECT_EQ(e.interfaces[0].path, "/dev/hidraw0");
    EXPECT_EQ(e.interfaces[0].vendor, 0x046D);
    EXPECT_EQ(e.interfaces[1].path, "/dev/hidraw2");
    EXPECT_EQ(e.interfaces[1].product, 0x5B2E);
    EXPECT_EQ(e.interfaces[1].inputReportLength, 33);
    EXPECT_EQ(e.interfaces[1].featureReportLength, 0);
    EXPECT_EQ(e.interfaces[2].path, "/dev/hidraw2");
    EXPECT_EQ(e.interfaces[2].featureReportLength, 33);
    EXPECT_EQ(e.interfaces[3].path, "/dev/hidraw10");
    EXPECT_EQ(e.interfaces[3].product, 0x5B2F);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(e.interfaces[i].memberIndex, i);
}

TEST(SysfsEnumeration, SkipsNodesItCannotReadAndSaysWhy) {
    FakeSysfs sys;
    sys.addNode("hidraw0", "0003:0000248A:00005B2E", nullptr);  // no descriptor file
    sys.addNode("hidraw1", "garbage", &kMouseInput);
    sys.addNode("hidraw2", "0003:0000248A:00005B2E", &kMouseInput);
    // A directory not named hidraw plus digits is ignored without a reason, so only two skipped
    // lines are expected.
    std::filesystem::create_directories(sys.root() / "class" / "hidraw" / "notanode");
    const auto e = enumerateHidraw(sys.root(), "/dev");
    ASSERT_EQ(e.interfaces.size(), 1u);
    EXPECT_EQ(e.interfaces[0].path, "/dev/hidraw2");
    // hidraw2 is the third node but the first entry, because memberIndex counts emitted
    // interfaces.
    EXPECT_EQ(e.interfaces[0].memberIndex, 0);
    ASSERT_EQ(e.skipped.size(), 2u);
    EXPECT_EQ(e.skipped[0], "hidraw0: report descriptor cannot be read");
    EXPECT_EQ(e.skipped[1], "hidraw1: no HID_ID in device/uevent");
}

TEST(SysfsEnumeration, MissingTreeIsEmpty) {
    TempDir dir;
    // A tree with no class/hidraw directory gives an empty list rather than an error.
    EXPECT_TRUE(enumerateHidraw(dir.path() / "nothing", "/dev").interfaces.empty());
}

}  // namespace
}  // namespace vantor
