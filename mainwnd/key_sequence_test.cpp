#include "mainwnd/key_sequence.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor::mainwnd {
namespace {

// Feeds every letter; returns how many times the sequence completed.
int Type(HiddenKeySequence& s, const std::string& keys) {
    int done = 0;
    for (char c : keys)
        done += s.Feed(c) ? 1 : 0;
    return done;
}

TEST(HiddenKeySequence, TheWordTypedTwiceCompletesOnTheLastKey) {
    HiddenKeySequence s;
    const std::string word(HiddenKeySequence::kWord);
    EXPECT_EQ(Type(s, word), 0);
    EXPECT_EQ(Type(s, word.substr(0, word.size() - 1)), 0);
    EXPECT_TRUE(s.Feed(word.back()));
    // It starts over afterwards.
    EXPECT_EQ(Type(s, word + word), 1);
}

TEST(HiddenKeySequence, AnyOtherKeyStartsOver) {
    HiddenKeySequence s;
    const std::string word(HiddenKeySequence::kWord);
    EXPECT_EQ(Type(s, word + "X" + word), 0);
    EXPECT_EQ(Type(s, word), 1);
    // A wrong key that begins the word again counts as its first letter.
    EXPECT_EQ(Type(s, word.substr(0, 3) + word + word), 1);
    EXPECT_EQ(Type(s, word + word.substr(0, 2) + "Z" + word + word), 1);
}

}  // namespace
}  // namespace vantor::mainwnd
