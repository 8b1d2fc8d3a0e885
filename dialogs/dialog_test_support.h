// Helpers for the dialog tests: a modal run with a guard against hangs,
// real clicks on a control, keys sent to a window, and a window that
// records the messages an owner receives.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "app/language_loader.h"
#include "app/language_table.h"
#include "dialogs/attention_dlg.h"
#include "model/keyboard_assignment.h"
#include "platform/modal_answers.h"
#include "platform/msg_window.h"
#include "platform/test_events.h"
#include "ui/control_base.h"
#include "ui/dlg_base.h"
#include "ui/open_window_list.h"

namespace vantor::test {

inline constexpr int kHung = 77;

// Runs the dialog modally; `during` runs inside the modal loop. A guard
// ends a dialog that never ends by itself (and any notice it left open), so
// a fault fails the test instead of hanging it.
inline int RunModal(CMsgWindow& dlg, std::function<void()> during) {
    QTimer::singleShot(0, &dlg, [during] {
        if (during)
            during();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &dlg, [&dlg] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* notice = dynamic_cast<CAttentionDlg*>(w); notice && notice->IsModalRunning())
                notice->EndDialog(kHung);
        dlg.EndDialog(kHung);
    });
    guard.start(10000);
    return dlg.DoModal();
}

inline QPoint CentreOf(const CDlgBase& dlg, int id) {
    const CControlBase* c = dlg.GetControl(id);
    return c != nullptr ? c->GetRect().toQRect().center() : QPoint(-1, -1);
}

// A real click on the middle of control `id`.
inline void ClickControl(CDlgBase& dlg, int id) {
    ASSERT_NE(dlg.GetControl(id), nullptr) << "no control " << id;
    Click(&dlg, CentreOf(dlg, id));
}

// A key press and release sent to w (a window or the edit box with focus).
inline void Key(QWidget& w, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&w, &release);
}

// What the dialog tests share: the program folder of the build (skins and
// language files), the English texts, an open-window list, and notices
// answered by queued answers.
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ui.appFolder = QStringLiteral(VANTOR_APP_FOLDER "/");
        ASSERT_TRUE(readLanguageFile(VANTOR_APP_FOLDER "/config/Lan_EN.txt", language));
        ArmNotices();
    }
    void TearDown() override { ModalAnswers::clear(); }

    // From now on notices are answered at once (up to eight of them), and
    // NoticesShown() counts them.
    void ArmNotices() {
        ModalAnswers::clear();
        for (int k = 0; k < kArmed; ++k)
            CAttentionDlg::SetNextAnswer(kIdOk);
    }
    int NoticesShown() const {
        return kArmed - ModalAnswers::pending(QStringLiteral("CAttentionDlg"));
    }
    QString Entry(int n) const { return QString::fromStdU16String(language[n]); }

    UiState ui;
    LanguageTable language;
    OpenWindowList openWindows;

private:
    static constexpr int kArmed = 8;
};

// The window a dialog reports its result to.
class OwnerWindow : public CMsgWindow {
public:
    OwnerWindow() : CMsgWindow(Kind::Dialog) {}
    struct Received {
        unsigned msg;
        WParam first;
        LParam last;
        std::optional<NamedKeyCode> record;  // the assignment it carried
    };
    std::vector<Received> received;
    std::function<void(const Received&)> onMessage;

    // The assignment record carried by the last message `msg` with first
    // parameter 2010 (a confirm); null when none came.
    const NamedKeyCode* LastRecord(unsigned msg) const {
        for (auto it = received.rbegin(); it != received.rend(); ++it)
            if (it->msg == msg && it->first == CDlgBase::kConfirmId)
                return it->record ? &*it->record : nullptr;
        return nullptr;
    }

protected:
    LResult WindowProc(unsigned msg, WParam first, LParam last) override {
        const NamedKeyCode* record = Payload<NamedKeyCode>();
        received.push_back({msg, first, last, record ? std::optional(*record) : std::nullopt});
        if (onMessage)
            onMessage(received.back());
        return CMsgWindow::WindowProc(msg, first, last);
    }
};

}  // namespace vantor::test
