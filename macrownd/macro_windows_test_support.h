// What the macro window tests share: a user folder with its library file,
// the shipped skins and language texts, modal runs with a guard, and the
// hands of a person: clicks on controls, typing into the dialog that has
// just opened.
#pragma once

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/language_loader.h"
#include "dialogs/attention_dlg.h"
#include "macro/macro_library.h"
#include "macro/macro_library_file.h"
#include "platform/edit_box.h"
#include "platform/file_dialog.h"
#include "platform/keyboard_hook_test_keys.h"
#include "platform/modal_answers.h"
#include "platform/test_events.h"
#include "tests/support/temp_dir.h"
#include "ui/dlg_base.h"

namespace vantor::test {

inline constexpr int kHung = 77;

class MacroWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui.appFolder = QStringLiteral(VANTOR_APP_FOLDER);
        ASSERT_TRUE(LoadLanguage({std::filesystem::path(VANTOR_APP_FOLDER) / "config"}, 1, language,
                                 ui.font));
        ModalAnswers::clear();
        FileDialog::clearNextFileName();
        libraryFile = folder.path() / "MacroLibraryFile.mlf";
    }
    void TearDown() override { ModalAnswers::clear(); }

    QString Text(int entry) const { return QString::fromStdU16String(language[entry]); }

    void WriteLibrary(const MacroLibrary& library) {
        ASSERT_TRUE(saveMacroLibrary(library, libraryFile));
    }
    MacroLibrary ReadLibrary() const {
        MacroLibrary library;
        EXPECT_TRUE(loadMacroLibrary(library, libraryFile)) << "the library file reads back";
        return library;
    }

    TempDir folder;
    std::filesystem::path libraryFile;
    UiState ui;
    LanguageTable language;
};

// Runs the window modally; `during` runs inside its modal loop. A guard ends
// a window that never ends, so a fault fails the test instead of hanging it.
inline int RunModal(CMsgWindow& window, std::function<void()> during) {
    QTimer::singleShot(0, &window, [during] {
        if (during)
            during();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &window, [&window] { window.EndDialog(kHung); });
    guard.start(20000);
    return window.DoModal();
}

// The visible top-level window with this object name, if any.
inline QWidget* ShownWindow(const QString& objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == objectName)
            return w;
    return nullptr;
}

// Runs `act` once on the window with this object name as soon as it shows
// (inside the modal loop that shows it).
inline void WhenShown(const QString& objectName, std::function<void(CDlgBase&)> act) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, objectName, act] {
        if (auto* w = dynamic_cast<CDlgBase*>(ShownWindow(objectName))) {
            timer->stop();
            timer->deleteLater();
            act(*w);
        }
    });
    timer->start(5);
}

// A real click on the middle of control `id`.
inline void ClickControl(CDlgBase& dlg, int id) {
    CControlBase* c = dlg.GetControl(id);
    ASSERT_NE(c, nullptr) << "no control " << id;
    Click(&dlg, c->GetRect().toQRect().center());
}

// The dialog's first edit box: emptied, then typed into key by key.
inline QLineEdit* EditOf(QWidget& dlg) {
    return dlg.findChild<QLineEdit*>();
}
inline void TypeInto(QWidget& dlg, const QString& text) {
    QLineEdit* edit = EditOf(dlg);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}
inline void PressKey(QWidget& target, int key) {
    QTest::keyClick(&target, static_cast<Qt::Key>(key));
}

// The notices shown while `act` runs, each answered with OK.
struct Notices {
    int shown = 0;
    QString lastTitle;
    QString lastMessage;
};
inline Notices AnswerNotices(int expectedAtMost, const std::function<void()>& act) {
    for (int i = 0; i < expectedAtMost; ++i)
        CAttentionDlg::SetNextAnswer(kIdOk);
    const QString name = QStringLiteral("CAttentionDlg");
    act();
    // Notices asked for from inside an event come a moment later.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    Notices n;
    n.shown = expectedAtMost - ModalAnswers::pending(name);
    while (ModalAnswers::takeNext(name)) {
    }
    n.lastTitle = CAttentionDlg::LastTitle();
    n.lastMessage = CAttentionDlg::LastMessage();
    return n;
}

// Waits, with the event loop running, until `done` holds.
inline bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
    return QTest::qWaitFor(done, ms);
}

// On a real X server the keyboard hook reads the whole desktop, so keys come
// from xdotool there; elsewhere they are the window system's key events,
// with the times given.
inline bool OnXServer() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
inline void SendKey(QWidget* window, std::uint32_t evdevCode, bool release,
                    std::uint64_t timeMs = 0) {
    const std::uint32_t xKeycode = evdevCode + 8;
    if (OnXServer()) {
        const QStringList args = {release ? QStringLiteral("keyup") : QStringLiteral("keydown"),
                                  QString::number(xKeycode)};
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << "xdotool";
        return;
    }
    SendNativeKey(window, release ? QEvent::KeyRelease : QEvent::KeyPress, xKeycode, timeMs);
    QCoreApplication::sendPostedEvents();
}

}  // namespace vantor::test
