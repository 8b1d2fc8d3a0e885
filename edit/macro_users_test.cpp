#include "edit/macro_users.h"

#include <gtest/gtest.h>

#include "device/macro_download.h"
#include "model/macro_code.h"
#include "model/profile_defaults.h"
#include "model/profile_test_support.h"
#include "model/text_settings.h"

namespace vantor::edit {
namespace {

// Two sets that both hold a macro "A"; buttons of three profiles use the
// first set's macros, and one button names a macro no set has.
class MacroUsers : public ::testing::Test {
protected:
    MacroUsers() {
        for (int n = 0; n < kProfileCount; ++n)
            resetProfileDefaults(store.profiles[static_cast<std::size_t>(n)], n, language,
                                 kDefaultSensor);
        MacroSet& main = library.appendSet(u"Main");
        main.appendMacro(u"A");
        main.appendMacro(u"B");
        library.appendSet(u"Other").appendMacro(u"A");
        bind(0, 2, u"A");
        bind(2, 4, u"A");
        bind(1, 3, u"B");
        bind(3, 1, u"C");
    }
    void bind(int profile, int button, std::u16string_view macro) {
        KeyAssignment& key = store.profiles[static_cast<std::size_t>(profile)]
                                 .keys[static_cast<std::size_t>(button)];
        key.name = macroAssignmentName(language, macro);
        key.code = editingMacroCode(0, 0);
    }
    const KeyAssignment& key(int profile, int button) const {
        return store.profiles[static_cast<std::size_t>(profile)]
            .keys[static_cast<std::size_t>(button)];
    }

    LanguageTable language = test::testLanguage();
    ProfileStore store;
    MacroLibrary library;
};

TEST_F(MacroUsers, OnlyChangesToTheFirstSetTakeMacrosFromButtons) {
    using Refs = std::vector<ButtonRef>;
    EXPECT_EQ(buttonsLosingMacroOnRename(store, library, 0, u"A", u"Z", language),
              (Refs{{0, 2}, {2, 4}}));
    EXPECT_EQ(buttonsLosingMacroOnRename(store, library, 0, u"B", u"C", language),
              (Refs{{1, 3}, {3, 1}}))
        << "a button naming the new name would take the renamed macro";
    EXPECT_TRUE(buttonsLosingMacroOnRename(store, library, 0, u"A", u"A", language).empty());
    EXPECT_TRUE(buttonsLosingMacroOnRename(store, library, 1, u"A", u"Z", language).empty());

    EXPECT_EQ(buttonsLosingMacroOnDelete(store, library, 0, u"B", language), (Refs{{1, 3}}));
    EXPECT_TRUE(buttonsLosingMacroOnDelete(store, library, 1, u"A", language).empty());

    EXPECT_EQ(buttonsLosingMacroOnSetDelete(store, 0), (Refs{{0, 2}, {1, 3}, {2, 4}, {3, 1}}));
    EXPECT_TRUE(buttonsLosingMacroOnSetDelete(store, 1).empty());

    EXPECT_EQ(describeButtons(store, {{0, 2}, {2, 4}}),
              "profile 1 \"L85\" button 3, profile 3 \"L87\" button 5");
}

// Deleting the first set used to leave the buttons to the next set's
// same-named macro, which the next write then downloaded.
TEST_F(MacroUsers, ReleasedButtonsAreNeverBoundToAnotherMacro) {
    const std::vector<ButtonRef> losing = buttonsLosingMacroOnSetDelete(store, 0);
    const ProfileSettings untouched = store.profiles[4];
    const EditResult r = releaseMacroButtons(store, losing, language);
    EXPECT_TRUE(r.accepted());
    EXPECT_TRUE(r.profilesChanged);
    EXPECT_TRUE(r.pending.keys) << "the current profile lost a macro";
    ASSERT_TRUE(library.removeSetAt(0));
    for (const ButtonRef& ref : losing) {
        EXPECT_EQ(key(ref.profile, ref.button).code, KeyCode{}) << ref.button;
        EXPECT_EQ(key(ref.profile, ref.button).name, language[kNoFunctionNameEntry]);
        EXPECT_EQ(key(ref.profile, ref.button).macro.usedCount(), 0);
    }
    EXPECT_EQ(store.profiles[4], untouched);
    for (ProfileSettings& profile : store.profiles) {
        AssignMacroSlots(profile, deviceMacroList(library), language);
        EXPECT_FALSE(HasMacroAssignment(profile)) << "Other/A must not take a button";
    }

    // Another profile's buttons only: saved, nothing to write.
    bind(3, 6, u"A");
    const EditResult other = releaseMacroButtons(store, {{3, 6}}, language);
    EXPECT_TRUE(other.profilesChanged);
    EXPECT_FALSE(other.pending.keys);
    EXPECT_FALSE(releaseMacroButtons(store, {{3, 6}}, language).profilesChanged)
        << "a button without a macro is left alone";
}

// Before a write, the current profile's macro buttons take their device
// form: "C" (no such macro) becomes no function; "A" and "B" take slots in
// button order. A second run finds nothing to change; nothing is flagged.
TEST_F(MacroUsers, ReconcilingGivesMacroButtonsTheirSlotsAndReleasesUnknownMacros) {
    const DeviceMacroList list = deviceMacroList(library);
    ProfileSettings& profile = store.profiles[3];
    bind(3, 5, u"B");
    bind(3, 6, u"A");
    bind(3, 2, u"B");
    ProfileSettings expected = profile;
    KeyAssignment& lost = expected.keys[1];
    lost.name = language[kNoFunctionNameEntry];
    lost.code = KeyCode{};
    const Macro& a = *list[0];
    const Macro& b = *list[1];
    expected.keys[2].code = sentMacroCode(0, b.loopType, b.loopCount);  // "B": first slot
    expected.keys[5].code = expected.keys[2].code;
    expected.keys[6].code = sentMacroCode(1, a.loopType, a.loopCount);  // "A": second slot

    EditResult r = reconcileMacroButtons(profile, {list, language});
    ASSERT_TRUE(r.accepted());
    EXPECT_TRUE(r.profilesChanged);
    EXPECT_FALSE(r.configChanged);
    EXPECT_FALSE(r.pending.keys || r.pending.settings || r.pending.power);
    EXPECT_EQ(profile, expected);

    r = reconcileMacroButtons(profile, {list, language});
    EXPECT_FALSE(r.profilesChanged) << "already in device form";
    EXPECT_EQ(profile, expected);

    // An empty device list leaves no macro button; a profile without any is untouched.
    r = reconcileMacroButtons(profile, {DeviceMacroList{}, language});
    EXPECT_TRUE(r.profilesChanged);
    EXPECT_FALSE(HasMacroAssignment(profile));
    const ProfileSettings plain = store.profiles[4];
    EXPECT_FALSE(reconcileMacroButtons(store.profiles[4], {list, language}).profilesChanged);
    EXPECT_EQ(store.profiles[4], plain);
}

}  // namespace
}  // namespace vantor::edit
