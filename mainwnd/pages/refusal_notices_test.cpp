// The refusal-to-notice table: which refusals are told, in which words, and
// which the controls already show.
#include "mainwnd/pages/refusal_notices.h"

#include <gtest/gtest.h>

#include "mainwnd/text_entries.h"
#include "model/lighting_effects.h"

namespace vantor::mainwnd {
namespace {

using edit::ImportProblem;
using edit::Refusal;

int EntryOf(Refusal refusal, const NoticeFacts& facts = {}) {
    const std::optional<Notice> notice = NoticeFor(refusal, facts);
    return notice ? notice->entry : -1;
}

TEST(RefusalNotices, RefusalsTheControlsShowOrCannotBeMadeAreNotTold) {
    for (Refusal silent :
         {Refusal::None, Refusal::LastEnabledLevel, Refusal::NotForEffect, Refusal::BadName})
        EXPECT_FALSE(NoticeFor(silent, {}).has_value()) << static_cast<int>(silent);
    // Removing a profile that is not shown: only the list asks to switch.
    EXPECT_FALSE(NoticeFor(Refusal::NotShown, {}).has_value());
}

TEST(RefusalNotices, TheRulesOwnMessageSpeaksWhereTheWindowHasNoWordsOfItsOwn) {
    for (Refusal own : {Refusal::OutOfRange, Refusal::DpiNotOnSensor, Refusal::UnknownSensor,
                        Refusal::FileFailed}) {
        const std::optional<Notice> notice = NoticeFor(own, {});
        ASSERT_TRUE(notice.has_value()) << static_cast<int>(own);
        EXPECT_EQ(notice->entry, 0);
        EXPECT_FALSE(notice->afterMenus);
    }
}

TEST(RefusalNotices, TheLastLeftClickIsToldOnceTheMenusHaveGone) {
    const std::optional<Notice> notice = NoticeFor(Refusal::LastPrimaryClick, {});
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->entry, text::kKeepPrimaryClick);
    EXPECT_TRUE(notice->afterMenus);
    EXPECT_FALSE(notice->arg.has_value());
}

TEST(RefusalNotices, FactsChooseTheWords) {
    const std::optional<Notice> set =
        NoticeFor(Refusal::NotFirstMacroSet, {.firstMacroSet = QStringLiteral("Games")});
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->entry, text::kNotFirstMacroSet);
    EXPECT_EQ(set->arg, QStringLiteral("Games"));

    EXPECT_EQ(EntryOf(Refusal::LastSelectedColour, {.effect = effect::kSteady}),
              text::kSteadyKeepsItsColour);
    EXPECT_EQ(EntryOf(Refusal::LastSelectedColour, {.effect = effect::kMultiColour}),
              text::kTwoColoursNeeded);
    EXPECT_EQ(EntryOf(Refusal::LastSelectedColour, {.effect = effect::kSteady + 1}),
              text::kOneColourNeeded);

    EXPECT_EQ(EntryOf(Refusal::CurrentProfile), text::kRemoveCurrent);
    EXPECT_EQ(EntryOf(Refusal::AllShown), text::kAllProfilesShown);
    EXPECT_EQ(EntryOf(Refusal::NotShown, {.listEntry = 1}), text::kFirstProfileHidden);
    for (int row = 2; row <= 6; ++row)
        EXPECT_EQ(EntryOf(Refusal::NotShown, {.listEntry = row}), text::kEmptyProfileRow) << row;
}

TEST(RefusalNotices, AnImportIsToldWhyInTheWindowsWordsWithTheFile) {
    const struct {
        ImportProblem problem;
        int entry;
    } cases[] = {{ImportProblem::CannotOpen, text::kImportCannotOpen},
                 {ImportProblem::NotAProfile, text::kImportNotAProfile},
                 {ImportProblem::NoPrimaryClick, text::kImportNoPrimaryClick},
                 {ImportProblem::NoDpiLevel, text::kImportNoDpiLevel}};
    for (const auto& c : cases) {
        const std::optional<Notice> notice = NoticeFor(
            Refusal::FileFailed, {.importProblem = c.problem, .file = QStringLiteral("a.psf")});
        ASSERT_TRUE(notice.has_value());
        EXPECT_EQ(notice->entry, c.entry);
        EXPECT_EQ(notice->arg, QStringLiteral("a.psf"));
    }
}

}  // namespace
}  // namespace vantor::mainwnd
