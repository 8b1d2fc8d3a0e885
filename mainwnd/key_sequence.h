// The hidden key sequence of the main window: one five-letter word typed
// twice in a row opens the support notice. Any other key starts over.
#pragma once

#include <string_view>

namespace vantor::mainwnd {

class HiddenKeySequence {
public:
    static constexpr std::string_view kWord = "VNTOR";

    // One key press (a Qt key code; letters are their upper-case code).
    // True when it completes the sequence, which then starts over.
    bool Feed(int key);

private:
    int matched_ = 0;  // keys of the doubled word matched so far
};

}  // namespace vantor::mainwnd
