// The uhid mouse's report descriptors, read by the program's own descriptor
// parser: each interface must show the collections the mouse answers on, so
// that the kernel lane tests the program and not a malformed descriptor.
#include "tools/uhid-mouse/uhid_layouts.h"

#include <gtest/gtest.h>

#include "device/mouse_ids.h"
#include "hid/hid_report_descriptor.h"

namespace vantor::uhid {
namespace {

struct Lengths {
    int input;
    int feature;
    friend bool operator==(const Lengths&, const Lengths&) = default;
};

std::vector<Lengths> collectionsOf(const UhidInterface& interface) {
    const HidDescriptorParse parse =
        parseReportDescriptor(interface.descriptor.data(), interface.descriptor.size());
    EXPECT_EQ(parse.error, "") << interface.name;
    std::vector<Lengths> list;
    for (const HidCollectionInfo& c : parse.collections)
        list.push_back({c.inputReportLength, c.featureReportLength});
    return list;
}

constexpr Lengths kInput{kMouseReportLength, 0};
constexpr Lengths kFeature{0, kMouseReportLength};

TEST(UhidLayouts, EachLayoutShowsTheMouseCollectionsWhereItAnswers) {
    const auto split = productInterfaces(LinkKind::Cable, Layout::Split);
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(collectionsOf(split[0]), std::vector<Lengths>{kInput});
    EXPECT_EQ(collectionsOf(split[1]), std::vector<Lengths>{kFeature});
    EXPECT_TRUE(split[0].carriesInput && !split[0].carriesFeature);
    EXPECT_TRUE(split[1].carriesFeature && !split[1].carriesInput);

    const auto combined = productInterfaces(LinkKind::Receiver, Layout::Combined);
    ASSERT_EQ(combined.size(), 1u);
    EXPECT_EQ(collectionsOf(combined[0]), (std::vector<Lengths>{kInput, kFeature}));
    EXPECT_TRUE(combined[0].carriesInput && combined[0].carriesFeature);
    EXPECT_EQ(combined[0].product, kReceiverProductId);

    // The boot mouse comes first and is the mouse's product, but carries
    // neither collection: a 3-button pointer without report ids.
    const auto boot = productInterfaces(LinkKind::Cable, Layout::Boot);
    ASSERT_EQ(boot.size(), 2u);
    EXPECT_EQ(boot[0].product, kCableProductId);
    EXPECT_EQ(boot[0].link, LinkKind::None);
    EXPECT_EQ(collectionsOf(boot[0]), (std::vector<Lengths>{Lengths{4, 0}}));
    EXPECT_EQ(collectionsOf(boot[1]), (std::vector<Lengths>{kInput, kFeature}));
}

TEST(UhidLayouts, TheDecoyHasTheMouseReportsUnderAnotherVendor) {
    const UhidInterface decoy = foreignDecoy("first");
    EXPECT_EQ(decoy.name, "foreign/first");
    EXPECT_NE(decoy.vendor, kMouseVendorId);
    EXPECT_EQ(collectionsOf(decoy), (std::vector<Lengths>{kInput, kFeature}));
    EXPECT_FALSE(decoy.carriesInput || decoy.carriesFeature);
}

TEST(UhidLayouts, NamesReadBack) {
    for (Layout l : {Layout::Split, Layout::Combined, Layout::Boot})
        EXPECT_EQ(parseLayout(layoutName(l)), l);
    EXPECT_EQ(parseLayout("Split"), std::nullopt);
}

}  // namespace
}  // namespace vantor::uhid
