/*
 * Tests CMsgWindow through two subclasses. RecordingWindow logs every message, timer number, key
 * press and mouse report it receives, and PayloadWindow records each message's string payload.
 * Each test drives a window with sends, posts, timers, synthetic input from the test event helpers
 * or queued modal answers, then compares the logs with the expected order. Tests that wait for
 * timers or hover reports poll with a five-second limit.
 */
#include "platform/msg_window.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <thread>
#include <vector>

#include "platform/modal_answers.h"
#include "platform/test_events.h"

namespace vantor {
namespace {

// One WindowProc call as received, compared field by field through the defaulted operator==.
struct Seen {
    unsigned msg;
    WParam first;
    LParam last;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Its WindowProc acts on two messages: 77 ends the modal run with first as the result, and 78
// kills the timer numbered first. Every message returns msg + first + last.
class RecordingWindow : public CMsgWindow {
public:
    RecordingWindow() : CMsgWindow(Kind::Dialog) { resize(200, 100); }
    std::vector<Seen> messages;
    std::vector<unsigned> timerHits;
    std::vector<std::string> mouse;
    // swallowKey is the key code the pre-filter swallows, set by a test. keysSeen logs key presses
    // only, not releases.
    int swallowKey = 0;
    std::vector<int> keysSeen;

    using CMsgWindow::OnTimer;

protected:
    LResult WindowProc(unsigned msg, WParam first, LParam last) override {
        messages.push_back({msg, first, last});
        if (msg == 77)
            EndDialog(static_cast<int>(first));
        if (msg == 78)
            KillTimer(static_cast<unsigned>(first));
        // The base call keeps the close message hiding the window or cancelling the run, which the
        // modal test relies on.
        CMsgWindow::WindowProc(msg, first, last);
        return static_cast<LResult>(msg) + first + last;
    }
    void OnTimer(unsigned id) override { timerHits.push_back(id); }
    bool PreTranslateKey(QKeyEvent& e) override {
        if (e.type() == QEvent::KeyPress)
            keysSeen.push_back(e.key());
        return e.key() == swallowKey;
    }
    void OnMouseMove(unsigned, int x, int y) override { Log("move", x, y); }
    void OnMouseHover(unsigned, int x, int y) override { Log("hover", x, y); }
    void OnMouseLeave() override { mouse.push_back("leave"); }
    void OnLButtonDown(unsigned, int x, int y) override { Log("down", x, y); }
    void OnLButtonUp(unsigned, int x, int y) override { Log("up", x, y); }
    void OnLButtonDblClk(unsigned, int x, int y) override { Log("dbl", x, y); }
    void OnRButtonUp(unsigned, int x, int y) override { Log("rup", x, y); }

private:
    void Log(const char* what, int x, int y) {
        mouse.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

// A window that reads the payload of each message as a string, and sends a
// plain message to itself from inside message 90.
class PayloadWindow : public CMsgWindow {
public:
    PayloadWindow() : CMsgWindow(Kind::Dialog) {}
    std::vector<std::string> seen;  // each message's text payload, "-" for none

protected:
    LResult WindowProc(unsigned msg, WParam first, LParam last) override {
        if (msg == 90)
            SendMessage(91);
        // Read after the nested send has returned, so this checks that Dispatch put message 90's
        // payload back.
        const std::string* text = Payload<std::string>();
        seen.push_back(text ? *text : "-");
        return CMsgWindow::WindowProc(msg, first, last);
    }
};

TEST(MsgWindow, APayloadIsACopyReadByItsTypeOnlyWhileItsMessageIsHandled) {
    PayloadWindow w;
    {
        std::string sent = "chosen";
        w.SendPayload(90, 0, sent);
        sent = "changed after the send";
    }
    // The nested plain message 91 saw no payload; 90 still saw its own after it.
    EXPECT_EQ(w.seen, (std::vector<std::string>{"-", "chosen"}));
    w.SendPayload(92, 0, 42);  // another type reads as none
    w.SendMessage(93);
    EXPECT_EQ(w.seen.size(), 4u);
    EXPECT_EQ(w.seen[2], "-");
    EXPECT_EQ(w.seen[3], "-");

    {
        std::string posted = "queued";
        w.PostPayload(94, 0, posted);
    }  // gone before the message is handled: the queue holds its own copy
    // Delivers the posted event here, with no event loop running.
    QCoreApplication::processEvents();
    ASSERT_EQ(w.seen.size(), 5u);
    EXPECT_EQ(w.seen[4], "queued");
}

TEST(MsgWindow, SendIsSynchronousAndPostIsQueuedInOrderFromAnyThread) {
    RecordingWindow w;
    // The result comes back at once, as RecordingWindow's sum 1000 + 2 + 3.
    EXPECT_EQ(w.SendMessage(1000, 2, 3), 1005);
    ASSERT_EQ(w.messages.size(), 1u);

    w.PostMessage(1001, 1, 1);
    // Fifty posts from another thread, joined before delivery, must arrive after the post from
    // this thread and in their own order.
    std::thread t([&] {
        for (int i = 0; i < 50; ++i)
            w.PostMessage(2000, i, 0);
    });
    t.join();
    EXPECT_EQ(w.messages.size(), 1u) << "a posted message must wait for the event loop";
    // Delivers only this window's queued events, synchronously.
    QCoreApplication::sendPostedEvents(&w);
    ASSERT_EQ(w.messages.size(), 52u);
    EXPECT_EQ(w.messages[1], (Seen{1001, 1, 1}));
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(w.messages[2 + i], (Seen{2000, i, 0})) << "message " << i;
}

TEST(MsgWindow, TimersFireByTheirOwnNumberUntilKilled) {
    RecordingWindow w;
    ASSERT_TRUE(w.SetTimer(30, 5));
    ASSERT_TRUE(w.SetTimer(70, 5));
    ASSERT_TRUE(w.SetTimer(30, 5));  // restarting keeps one timer 30
    EXPECT_TRUE(w.HasTimer(30));
    // Waits for both timers to fire at least twice, which shows the restarted timer 30 still runs.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::count(w.timerHits.begin(), w.timerHits.end(), 70u) >= 2 &&
                   std::count(w.timerHits.begin(), w.timerHits.end(), 30u) >= 2;
        },
        5000));
    EXPECT_TRUE(w.KillTimer(30));
    EXPECT_FALSE(w.KillTimer(30));
    EXPECT_FALSE(w.HasTimer(30));
    w.timerHits.clear();
    // After 30 is killed, only 70 may appear among the new hits.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.timerHits.size() >= 3; }, 5000));
    for (unsigned id : w.timerHits)
        EXPECT_EQ(id, 70u);
}

TEST(MsgWindow, ModalRunEndsWithTheResultGivenToEndDialog) {
    RecordingWindow w;
    // Posted before the run so that the modal loop delivers it; message 77 calls EndDialog(kIdOk).
    w.PostMessage(77, kIdOk, 0);
    EXPECT_EQ(w.DoModal(), kIdOk);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.IsModalRunning());

    // A close from the window system ends the run with the cancel result.
    QTimer::singleShot(0, &w, [&] { w.close(); });
    // The close runs inside this second modal loop and goes through closeEvent to the close
    // message, where the base WindowProc ends the run with cancel.
    EXPECT_EQ(w.DoModal(), kIdCancel);
}

TEST(MsgWindow, QueuedAnswerEndsTheModalRunWithoutAClick) {
    RecordingWindow w;
    w.setObjectName("AskDlg");
    // An answer queued under another name must stay untouched by this window's run.
    ModalAnswers::setNextAnswer("OtherDlg", kIdCancel);
    ModalAnswers::setNextAnswer("AskDlg", kIdOk);
    EXPECT_EQ(w.DoModal(), kIdOk);
    EXPECT_EQ(ModalAnswers::pending("AskDlg"), 0);
    EXPECT_EQ(ModalAnswers::pending("OtherDlg"), 1) << "answers belong to their own window";
    // Answers live in a static queue shared by all tests, so it is emptied before the test ends.
    ModalAnswers::clear();
}

TEST(MsgWindow, KeyPreFilterSeesKeysOfChildEditBoxesAndCanSwallowThem) {
    RecordingWindow w;
    // Owned by w as a child. It is added after construction, so ChildAdded installs the key filter
    // on it.
    auto* edit = new QLineEdit(&w);
    w.show();
    w.swallowKey = Qt::Key_B;
    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_B);
    QTest::keyClick(edit, Qt::Key_C);
    EXPECT_EQ(w.keysSeen, (std::vector<int>{Qt::Key_A, Qt::Key_B, Qt::Key_C}));
    // B reached the pre-filter but was swallowed there, so only a and c reached the edit box.
    EXPECT_EQ(edit->text(), "ac");
}

TEST(MsgWindow, KeysOfADialogOpenedOverTheWindowAreNotItsOwn) {
    // A notice over a name dialog: Enter typed on the notice must not reach
    // the dialog's pre-filter, which would confirm the dialog again.
    RecordingWindow owner;
    owner.show();
    RecordingWindow over;
    // Reparenting with over's own flags keeps it a window of its own, so its window() is not
    // owner. Its keys pass through owner's filter as a child's but are left alone there.
    over.setParent(&owner, over.windowFlags());
    auto* edit = new QLineEdit(&over);
    over.show();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(&over, Qt::Key_Escape);
    EXPECT_TRUE(owner.keysSeen.empty());
    ASSERT_FALSE(over.keysSeen.empty());
    EXPECT_EQ(over.keysSeen.front(), Qt::Key_Return);
    EXPECT_EQ(over.keysSeen.back(), Qt::Key_Escape);
}

TEST(MsgWindow, MouseReportsIncludingDoubleClickRightClickHoverAndLeave) {
    RecordingWindow w;
    w.show();
    using namespace vantor::test;
    // Each report logs its kind and its client position.
    Move(&w, {10, 20});
    Press(&w, {10, 20});
    Release(&w, {10, 20});
    // The double click logs dbl, and its release then logs up as usual.
    DoubleClick(&w, {11, 21});
    Release(&w, {11, 21});
    // RecordingWindow has no right-press override, so only the right release is logged, as rup.
    Press(&w, {5, 5}, Qt::RightButton);
    Release(&w, {5, 5}, Qt::RightButton);
    EXPECT_EQ(w.mouse, (std::vector<std::string>{"move 10,20", "down 10,20", "up 10,20",
                                                 "dbl 11,21", "up 11,21", "rup 5,5"}));

    // Leave is reported only after a request, and once per request.
    w.mouse.clear();
    // No TrackMouseEvent request yet, so leaving logs nothing.
    Leave(&w);
    EXPECT_TRUE(w.mouse.empty());
    // A 1 ms hover delay keeps the wait short; the same request also arms the single leave report
    // checked below.
    w.TrackMouseEvent(1);
    Move(&w, {30, 40});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::find(w.mouse.begin(), w.mouse.end(), "hover 30,40") != w.mouse.end(); },
        5000));
    Leave(&w);
    // This second leave comes after the request was used up, so it logs nothing.
    Leave(&w);
    EXPECT_EQ(std::count(w.mouse.begin(), w.mouse.end(), "leave"), 1);
}

TEST(MsgWindow, SystemMoveGoesThroughTheHookWhenOneIsSet) {
    RecordingWindow w;
    int moves = 0;
    w.SetSystemMoveHook([&] { ++moves; });
    w.StartSystemMove();
    EXPECT_EQ(moves, 1);
}

TEST(MsgWindow, PopupsAreFramelessTopMostToolWindows) {
    // The flags checked here are the ones FlagsFor gives the FocusTaking and OwnerFocused styles.
    CMsgWindow popup(CMsgWindow::Kind::Popup);
    const Qt::WindowFlags f = popup.windowFlags();
    EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(f & Qt::FramelessWindowHint);
    EXPECT_TRUE(f & Qt::WindowStaysOnTopHint);
    // A dialog with no parent gets Qt::Window flags: frameless but not stay-on-top.
    CMsgWindow dialog(CMsgWindow::Kind::Dialog);
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
}

}  // namespace
}  // namespace vantor
