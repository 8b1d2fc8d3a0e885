#include "mainwnd/panel_rules.h"

#include <gtest/gtest.h>

#include "mainwnd/control_ids.h"

namespace vantor::mainwnd {
namespace {

using enum Panel;

// All sets of the six panels, for the properties every click must keep.
std::vector<PanelSet> AllSets() {
    std::vector<PanelSet> sets;
    for (int bits = 0; bits < 64; ++bits) {
        PanelSet s;
        for (Panel p : kAllPanels)
            if (bits & (1 << static_cast<int>(p)))
                s = s.with(p);
        sets.push_back(s);
    }
    return sets;
}

// Opens `clicked` in `before` the way a click does.
PanelSet Open(PanelSet before, Panel clicked) {
    return PanelsAfterHeaderClick(before.with(clicked), clicked);
}

struct Row {
    Panel clicked;
    PanelSet before;  // open before the click
    PanelSet after;
};

TEST(PanelRules, EveryRowOfTheHeaderTable) {
    // Before each click every panel but the clicked one is open, so each row
    // shows exactly which panels it closes; the later rows of a header are
    // reached by leaving the earlier conditions closed.
    const PanelSet all{Dpi, Lighting, Pointer, Polling, LiftOff, Debounce};
    const Row rows[] = {
        {Dpi, all.without(Dpi), {Dpi, Lighting}},
        {Dpi, all.without(Dpi).without(Lighting), {Dpi, Polling}},
        {Dpi, {LiftOff, Debounce, Pointer}, {Dpi, LiftOff}},
        {Lighting, all.without(Lighting), {Lighting, Dpi}},
        {Lighting, all.without(Lighting).without(Dpi), {Lighting, Polling}},
        {Lighting, {LiftOff, Debounce, Pointer}, {Lighting, LiftOff}},
        {Pointer, all.without(Pointer), {Pointer, Dpi}},
        {Pointer, all.without(Pointer).without(Dpi), {Pointer, Lighting}},
        {Pointer, {Polling, LiftOff, Debounce}, {Pointer, Polling}},
        {LiftOff, all.without(LiftOff), {LiftOff, Dpi}},
        {LiftOff, all.without(LiftOff).without(Dpi), {LiftOff, Lighting}},
        {LiftOff, {Polling, Debounce, Pointer}, {LiftOff, Polling}},
        {Polling, all.without(Polling), {Polling, Dpi}},
        {Polling, all.without(Polling).without(Dpi), {Polling, Lighting}},
        {Polling, {LiftOff, Debounce, Pointer}, {Polling, LiftOff}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Open(row.before, row.clicked), row.after)
            << "clicked header " << HeaderId(row.clicked);
}

TEST(PanelRules, OpeningLightingWithDpiOpenLeavesExactlyThoseTwo) {
    EXPECT_EQ(Open({Dpi, Polling, LiftOff, Pointer}, Lighting), (PanelSet{Dpi, Lighting}));
    EXPECT_EQ(Open({Dpi}, Lighting), (PanelSet{Dpi, Lighting}));
}

TEST(PanelRules, WithNoRuleMatchingNothingCloses) {
    // The pointer panel is not a condition of the DPI header.
    EXPECT_EQ(Open({Pointer}, Dpi), (PanelSet{Dpi, Pointer}));
    EXPECT_EQ(Open({}, Polling), (PanelSet{Polling}));
    // Nothing ever clicks the hidden debounce header; it has no rules.
    EXPECT_EQ(Open({Dpi, Lighting}, Debounce), (PanelSet{Dpi, Lighting, Debounce}));
}

TEST(PanelRules, ClosingAHeaderClosesOnlyItsOwnPanel) {
    for (PanelSet before : AllSets())
        for (Panel p : kAllPanels) {
            if (before.has(p)) {
                EXPECT_EQ(PanelsAfterHeaderClick(before.without(p), p), before.without(p));
            }
        }
}

TEST(PanelRules, AnOpeningClickKeepsItsPanelAndOpensNothingElse) {
    for (PanelSet before : AllSets()) {
        for (Panel p : kAllPanels) {
            if (before.has(p))
                continue;
            const PanelSet after = Open(before, p);
            EXPECT_TRUE(after.has(p));
            for (Panel q : kAllPanels) {
                if (q != p && after.has(q)) {
                    EXPECT_TRUE(before.has(q));
                }
            }
        }
    }
}

TEST(PanelRules, HeadersAndPanelsCorrespond) {
    for (Panel p : kAllPanels)
        EXPECT_EQ(PanelOfHeader(HeaderId(p)), p);
    EXPECT_EQ(HeaderId(Dpi), id::kHeaderDpi);
    EXPECT_EQ(HeaderId(LiftOff), id::kHeaderLiftOff);
    EXPECT_FALSE(PanelOfHeader(3007).has_value());
}

TEST(RightColumn, HeadersOneUnderTheOtherWhenAllAreClosed) {
    const HeaderTops t = RightColumnLayout({}, true);
    EXPECT_EQ(t.of(Dpi), 37);
    EXPECT_EQ(t.of(Lighting), 67);
    EXPECT_EQ(t.of(Polling), 97);
    EXPECT_EQ(t.of(LiftOff), 127);
    EXPECT_EQ(t.of(Pointer), 157);
}

TEST(RightColumn, OpenPanelsPushTheHeadersBelowThemDown) {
    const HeaderTops dpi = RightColumnLayout({Dpi}, true);
    EXPECT_EQ(dpi.of(Lighting), 263);
    EXPECT_EQ(dpi.of(Polling), 293);
    EXPECT_EQ(dpi.of(LiftOff), 323);
    EXPECT_EQ(dpi.of(Pointer), 353);

    const HeaderTops both = RightColumnLayout({Dpi, Lighting}, true);
    EXPECT_EQ(both.of(Lighting), 263);
    EXPECT_EQ(both.of(Polling), 473);
    EXPECT_EQ(both.of(LiftOff), 503);
    EXPECT_EQ(both.of(Pointer), 533);

    const HeaderTops lower = RightColumnLayout({Polling, LiftOff}, true);
    EXPECT_EQ(lower.of(Lighting), 67);
    EXPECT_EQ(lower.of(Polling), 97);
    EXPECT_EQ(lower.of(LiftOff), 307);
    EXPECT_EQ(lower.of(Pointer), 157 + 180 + 85);
}

TEST(RightColumn, WithoutTheLiftOffHeaderThePointerHeaderMovesUp) {
    EXPECT_EQ(RightColumnLayout({}, false).of(Pointer), 127);
    EXPECT_EQ(RightColumnLayout({Dpi}, false).of(Pointer), 127 + 196);
    EXPECT_EQ(RightColumnLayout({Dpi, Lighting}, false).of(Pointer), 127 + 196 + 180);
    EXPECT_EQ(RightColumnLayout({Lighting, Polling}, false).of(Pointer), 127 + 180 + 180);
    // The headers above it do not depend on the lift-off header.
    EXPECT_EQ(RightColumnLayout({Dpi}, false).of(Polling), 293);
}

}  // namespace
}  // namespace vantor::mainwnd
