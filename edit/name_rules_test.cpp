/*
 * Checks that unseenNameProblem and the profile-name checks agree. Each refused name gives a
 * reason containing the expected words, is reported as Unseen, and carries that reason into
 * checkProfileName's message. Each accepted name passes both checks.
 */
#include "app/name_rules.h"

#include <gtest/gtest.h>

#include "app/text.h"
#include "edit/profile_rules.h"

namespace vantor::edit {
namespace {

TEST(NameRules, NamesTheUserCannotSeeAreRefusedWithTheirReason) {
    struct Case {
        std::u16string name;
        const char* reason;  // part of the reason; nullptr when the name is fine
    };
    const Case cases[] = {
        {u"FPS", nullptr},
        {u"  two  spaces ", nullptr},
        {u"\u72D9\u51FB \U0001F3AF", nullptr},  // CJK and a surrogate pair
        {u"   ", "only blanks"},
        {u"\u3000\u00A0", "only blanks"},
        {u"a\tb", "control character"},
        {std::u16string(u"a\0b", 3), "control character"},
        {u"a\u0085b", "control character"},
        {u"evil\u202Egnp.exe", "direction"},
        {u"\u2067x\u2069", "direction"},
        {fromUtf8("bad \xC3 byte"), "not valid text"},
        {u"lone \xD800 half", "not valid text"},
    };
    for (const Case& c : cases) {
        const std::string why = unseenNameProblem(c.name);
        if (!c.reason) {
            EXPECT_EQ(why, "") << toUtf8(c.name);
            EXPECT_EQ(profileNameProblem(c.name), ProfileNameProblem::None) << toUtf8(c.name);
            continue;
        }
        // Only part of the reason is matched, so the rest of the wording may change.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(profileNameProblem(c.name), ProfileNameProblem::Unseen);
        EXPECT_NE(checkProfileName(c.name).find(c.reason), std::string::npos);
    }
}

}  // namespace
}  // namespace vantor::edit
