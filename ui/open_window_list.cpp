/*
 * Keeps at most kSize window pointers packed at the front of a fixed array, so the first null
 * entry ends the used part.
 */
#include "ui/open_window_list.h"

#include "platform/msg_window.h"

namespace vantor {

bool OpenWindowList::Add(CMsgWindow* w) {
    // The scan stops at the first null entry, so a window already entered before it is found and
    // never entered twice.
    for (auto& e : entries_) {
        if (e == w)
            return true;
        if (e == nullptr) {
            e = w;
            return true;
        }
    }
    return false;
}

void OpenWindowList::Remove(CMsgWindow* w) {
    int out = 0;
    // Drops every copy of w and slides the later entries forward in order; the freed tail is set
    // to null.
    for (int i = 0; i < kSize; ++i) {
        if (entries_[i] != w)
            entries_[out++] = entries_[i];
    }
    for (; out < kSize; ++out)
        entries_[out] = nullptr;
}

void OpenWindowList::CloseAll() {
    // A window may leave the list while it closes: work on a copy.
    const auto copy = entries_;
    for (CMsgWindow* w : copy) {
        if (w != nullptr)
            w->SendMessage(kWmClose);
    }
}

int OpenWindowList::count() const {
    int n = 0;
    for (CMsgWindow* e : entries_)
        n += e != nullptr ? 1 : 0;
    return n;
}

}  // namespace vantor
