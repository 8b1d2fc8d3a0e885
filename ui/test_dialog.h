// A small skinned dialog for the toolkit tests: it draws the standard
// sequence, lets each test add its controls, and records every message.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/test_events.h"
#include "ui/dlg_base.h"
#include "ui/item_popup.h"

namespace vantor::test {

struct Message {
    unsigned msg;
    WParam first;
    LParam last;
    friend bool operator==(const Message&, const Message&) = default;
};

class TestDlg : public CDlgBase {
public:
    explicit TestDlg(UiState& ui, int w = 300, int h = 200, OpenWindowList* list = nullptr)
        : CDlgBase(ui, nullptr, list) {
        SetWindowSize(w, h);
        SetSystemMoveHook([this] { ++systemMoves; });
    }
    std::function<void(TestDlg&)> create;
    std::vector<Message> messages;
    // The menu selection each message carried, by the same index.
    std::vector<std::optional<PopupSelection>> selections;
    int systemMoves = 0;
    QString frameFile;

    // Initialises without a modal run (creates the controls).
    void Open() { Create(); }
    int Count(unsigned msg, LParam event) const {
        int n = 0;
        for (const Message& m : messages)
            n += (m.msg == msg && m.last == event) ? 1 : 0;
        return n;
    }
    using CDlgBase::ClosePopup;

protected:
    void CreateControls(const Rect&) override {
        if (create)
            create(*this);
    }
    void DrawWindow(QPainter& p, const Rect& client) override {
        DrawStandardWindow(p, client, frameFile, 429, 140);
    }
    LResult WindowProc(unsigned msg, WParam first, LParam last) override {
        messages.push_back({msg, first, last});
        const auto* selection = Payload<PopupSelection>();
        selections.push_back(selection ? std::optional(*selection) : std::nullopt);
        return CDlgBase::WindowProc(msg, first, last);
    }
};

}  // namespace vantor::test
