// OpenWindowList: the auxiliary dialogs open at the moment, at most ten,
// packed from the front. The application owns it; dialogs enter themselves
// when they initialise and leave when they are destroyed. Closing all of
// them is how the program ends its open dialogs at exit or when the last
// device disappears.
#pragma once

#include <array>

namespace vantor {

class CMsgWindow;

class OpenWindowList {
public:
    static constexpr int kSize = 10;

    // Enters w in the first empty entry; false when all ten are taken.
    bool Add(CMsgWindow* w);
    // Removes w and shifts the later entries down.
    void Remove(CMsgWindow* w);
    // Sends the close message to every window in the list.
    void CloseAll();

    CMsgWindow* at(int i) const { return (i >= 0 && i < kSize) ? entries_[i] : nullptr; }
    int count() const;

private:
    std::array<CMsgWindow*, kSize> entries_{};
};

}  // namespace vantor
