// The profile list across all its rows: for several shown sets and orders,
// each row of the list opens the profile at its show-list position, marks
// it, and sends that profile's buttons to the mouse; rows beyond the shown
// profiles, and the first row while profile 0 is hidden, say why and change
// nothing. Every profile holds a different function on button 4, so the
// mouse tells which profile it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "device/setting_groups.h"
#include "mainwnd/testing/page_fixture.h"
#include "mainwnd/text_entries.h"
#include "model/text_settings.h"
#include "ui/popup_menus.h"

namespace vantor {
namespace {

using namespace mainwnd;

struct ShownSet {
    const char* label;
    int count;
    std::array<int, kProfileCount> order;  // the show list
};

void PrintTo(const ShownSet& set, std::ostream* os) {
    *os << set.label;
}

constexpr ShownSet kShownSets[] = {
    {"AllFiveInOrder", 5, {0, 1, 2, 3, 4}},
    {"AllFiveReversed", 5, {4, 3, 2, 1, 0}},
    {"AllFiveShuffled", 5, {2, 4, 0, 3, 1}},
    {"ThreeShownTwoHidden", 3, {3, 0, 4, 1, 2}},
    {"FourShownProfileZeroHidden", 4, {1, 2, 3, 4, 0}},
    {"OneShownProfileZeroHidden", 1, {4, 0, 1, 2, 3}},
};

// Button 4's function in profile p: each profile its own.
constexpr std::array<KeyCode, kProfileCount> kMark = {{{0x10, 0x02, 0x00},
                                                       {0x10, 0x04, 0x00},
                                                       {0x40, 0x02, 0x00},
                                                       {0x80, 0xCD, 0x00},
                                                       {0x70, 0x01, 0x06}}};

class ProfileListTable : public test::PageFixture, public ::testing::WithParamInterface<ShownSet> {
protected:
    void StartShown(const ShownSet& set) {
        Start({}, [&](SettingsModel& model) {
            model.config.setProfileShowCount(set.count);
            for (int k = 0; k < kProfileCount; ++k)
                model.config.setProfileShowList(k, set.order[static_cast<std::size_t>(k)]);
            for (int p = 0; p < kProfileCount; ++p) {
                ProfileSettings& profile = model.store.profiles[static_cast<std::size_t>(p)];
                profile.keys[3].code = kMark[static_cast<std::size_t>(p)];
                profile.keys[3].name = u"Mark " + std::u16string(1, char16_t(u'0' + p));
                setTextValue(profile, TextSetting::ProfileName,
                             u"Profile " + std::u16string(1, char16_t(u'A' + p)));
            }
            // The second shown profile is current, so that the first click
            // (the last row) changes the profile.
            const int current = set.order[set.count > 1 ? 1 : 0];
            model.store.currentProfile = current;
        });
    }
    CComboProfilePopup* OpenList() {
        h->Click(id::kProfileList);
        return dynamic_cast<CComboProfilePopup*>(window().Popup(popup_slot::kProfileList));
    }
    void ClickRow(int row) {
        CComboProfilePopup* list = OpenList();
        ASSERT_NE(list, nullptr);
        test::Click(list, list->Items()[static_cast<std::size_t>(row - 1)].rect.toQRect().center());
    }
    int Current() { return h->model().store.currentIndex(); }
    KeyCode ButtonFourOnMouse() {
        return h->mouse().settings().keys[static_cast<std::size_t>(deviceButtonKey(3))];
    }
    QString Name(int p) {
        return QString::fromStdU16String(textValue(
            h->model().store.profiles[static_cast<std::size_t>(p)], TextSetting::ProfileName));
    }

    // Row `row` opens profile `p`: current in the model (the saved
    // configuration is read back at the end of the test), marked in the list, its button 4 on the
    // mouse.
    void ExpectRowOpens(int row, int p) {
        SCOPED_TRACE(testing::Message() << "row " << row << " opens profile " << p);
        // The mouse was given the current profile's buttons only when a
        // profile was opened; at start it is taken to hold them already.
        const bool changes = Current() != p;
        ClickRow(row);
        EXPECT_EQ(Current(), p);
        EXPECT_EQ(h->profile().keys[3].code, kMark[static_cast<std::size_t>(p)]);
        WaitForWrite();
        if (changes) {
            EXPECT_EQ(ButtonFourOnMouse(), kMark[static_cast<std::size_t>(p)]);
        }
        CComboProfilePopup* list = OpenList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Marked(), row - 1);  // the index of its entry
        window().ClosePopup(popup_slot::kProfileList);
    }
    void ExpectFirstRowOpens(int markedRow) {
        SCOPED_TRACE("first row");
        ClickRow(1);
        EXPECT_EQ(Current(), 0);
        WaitForWrite();
        EXPECT_EQ(ButtonFourOnMouse(), kMark[0]);
        CComboProfilePopup* list = OpenList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Marked(), markedRow - 1);
        window().ClosePopup(popup_slot::kProfileList);
    }
    // Row `row` cannot open a profile: notice `entry`, nothing changes or is sent.
    void ExpectRowRefused(int row, int entry) {
        SCOPED_TRACE(testing::Message() << "row " << row << " is refused");
        const int before = Current();
        h->Settle();
        const FrameMark mark = MarkFrames(proto::kCmdKeyAssignment);
        ClickRow(row);
        EXPECT_TRUE(NoticeSays(entry));
        EXPECT_EQ(Current(), before);
        EXPECT_FALSE(window().HasTimer(timer::kApply));
        h->Settle();
        ExpectNothingSentSince(mark);
    }
};

TEST_P(ProfileListTable, EveryRowOpensTheProfileAtItsPositionOrSaysWhyNot) {
    const ShownSet& set = GetParam();
    StartShown(set);

    // The list names the shown profiles in their order and nothing past them.
    CComboProfilePopup* list = OpenList();
    ASSERT_NE(list, nullptr);
    for (int k = 0; k < kProfileCount; ++k)
        EXPECT_EQ(list->Items()[static_cast<std::size_t>(k + 1)].text,
                  k < set.count ? Name(set.order[static_cast<std::size_t>(k)]) : QString())
            << "row " << k + 2;
    EXPECT_EQ(list->Marked(), set.count > 1 ? 2 : 1);  // row 3 (or the only row, 2)
    window().ClosePopup(popup_slot::kProfileList);

    // Last row first, so that every click changes the profile.
    for (int row = 6; row >= 2; --row) {
        const int position = row - 2;
        if (position < set.count)
            ExpectRowOpens(row, set.order[static_cast<std::size_t>(position)]);
        else
            ExpectRowRefused(row, text::kEmptyProfileRow);
    }
    // The first row opens profile 0 when it is shown, marked at its own row.
    const auto shownEnd = set.order.begin() + set.count;
    const auto zero = std::find(set.order.begin(), shownEnd, 0);
    if (zero != shownEnd) {
        if (Current() == 0)
            ExpectRowOpens(3, set.order[1]);
        ExpectFirstRowOpens(2 + static_cast<int>(zero - set.order.begin()));
    } else {
        ExpectRowRefused(1, text::kFirstProfileHidden);
    }
    EXPECT_EQ(h->mouse().totalViolations(), 0);

    // The configuration file keeps the profile opened last.
    const int last = Current();
    window().EndProgram();
    h->DrainSaves();
    SettingsModel reread;
    loadAppConfig(reread, h->language(), h->dataFolder());
    EXPECT_EQ(reread.config.currentProfile(), last);
    EXPECT_EQ(reread.config.profileShowCount(), set.count);
}

INSTANTIATE_TEST_SUITE_P(ShownSets, ProfileListTable, ::testing::ValuesIn(kShownSets),
                         [](const ::testing::TestParamInfo<ShownSet>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
}  // namespace vantor
