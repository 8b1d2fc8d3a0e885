#include "mainwnd/key_sequence.h"

namespace vantor::mainwnd {

namespace {

constexpr int kLength = static_cast<int>(HiddenKeySequence::kWord.size());

int Expected(int position) {
    return HiddenKeySequence::kWord[static_cast<std::size_t>(position % kLength)];
}

}  // namespace

bool HiddenKeySequence::Feed(int key) {
    if (key == Expected(matched_)) {
        ++matched_;
    } else {
        // A wrong key may still be the start of a new attempt.
        matched_ = key == Expected(0) ? 1 : 0;
    }
    if (matched_ == 2 * kLength) {
        matched_ = 0;
        return true;
    }
    return false;
}

}  // namespace vantor::mainwnd
