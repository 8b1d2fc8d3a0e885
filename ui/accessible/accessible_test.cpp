/*
 * Google tests of the accessibility layer, each run against a TestDlg. The suite installs
 * accessibility once and routes every event into Record. Record appends to the running test's
 * vector only between SetUp and TearDown. Helpers find the dialog's children by their spoken name,
 * and Settle lets the dialog paint so the watch can compare states. The tests cover names and
 * labels, roles, states, values, deferred actions, list rows, key fields, the watch's change
 * events, alert announcement and popup menus.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <vector>

#include "macro/macro.h"
#include "macro/macro_action.h"
#include "ui/accessible/accessibility_watch.h"
#include "ui/accessible/accessible_control.h"
#include "ui/accessible/accessible_dialog.h"
#include "ui/accessible/accessible_events.h"
#include "ui/accessible/accessible_names.h"
#include "ui/accessible/install_accessibility.h"
#include "ui/check_button.h"
#include "ui/combo_button.h"
#include "ui/image_button.h"
#include "ui/key_capture_field.h"
#include "ui/list_views.h"
#include "ui/popup_menus.h"
#include "ui/slider_control.h"
#include "ui/static_controls.h"
#include "ui/test_dialog.h"

namespace vantor {
namespace {

using namespace vantor::test;

// The events the accessibility layer sends, as (type, name of the object).
struct Told {
    QAccessible::Event type;
    QString name;
    QAccessible::State changed;
};
// Null outside a test, so events that arrive while no fixture runs are dropped.
std::vector<Told>* g_told = nullptr;

void Record(QAccessibleEvent& event) {
    if (g_told == nullptr)
        return;
    QAccessibleInterface* iface = event.accessibleInterface();
    // changed stays empty unless the event is a state change.
    Told t{event.type(), iface != nullptr ? iface->text(QAccessible::Name) : QString(), {}};
    if (event.type() == QAccessible::StateChanged)
        t.changed = static_cast<QAccessibleStateChangeEvent&>(event).changedStates();
    g_told->push_back(t);
}

struct AccessibleTest : ::testing::Test {
    UiState ui;
    TestDlg dlg{ui, 400, 300};
    std::vector<Told> told;

    // Set once for the whole suite, before any test's dialog exists, and not restored afterwards.
    static void SetUpTestSuite() {
        InstallAccessibility();
        SetAccessibilityEventSink(Record);
    }
    void SetUp() override { g_told = &told; }
    void TearDown() override { g_told = nullptr; }

    AccessibleDialog* Window() { return DialogInterface(&dlg); }
    // Returns the first child with the name. ADD_FAILURE records the miss but lets the test go on,
    // so a caller that dereferences the result should assert it first.
    QAccessibleInterface* Child(const QString& name) {
        AccessibleDialog* w = Window();
        for (int i = 0; i < w->childCount(); ++i)
            if (w->child(i)->text(QAccessible::Name) == name)
                return w->child(i);
        ADD_FAILURE() << "no child named " << name.toStdString();
        return nullptr;
    }
    std::vector<QString> Names() {
        std::vector<QString> names;
        AccessibleDialog* w = Window();
        for (int i = 0; i < w->childCount(); ++i)
            names.push_back(w->child(i)->text(QAccessible::Name));
        return names;
    }
    // Lets the window paint and the watch compare.
    void Settle() {
        // On an X server the window is mapped some time after it is shown,
        // and a window not yet exposed does not paint.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        // repaint paints at once; the two event passes that follow let work queued by that paint
        // run.
        dlg.repaint();
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

TEST_F(AccessibleTest, ControlsAreChildrenWithTheirRoleAndATruthfulName) {
    CCheckButton* box = nullptr;
    dlg.create = [&](TestDlg& d) {
        // A static image keeps NoRole, so it is no child and takes no place in Names().
        d.AddControl(std::make_unique<CStaticImage>(&d, 1, Rect{0, 0, 10, 10}));
        // Empty caption: named by LabelNear. Its row middle 27 lies within the text's span of 18
        // to 36, and the text's left edge 30 is 5 past the box's right edge 25.
        box = d.AddControl(std::make_unique<CCheckButton>(&d, 2, Rect{10, 20, 25, 35}, QString()));
        // Its label: a text just right of it on the same row.
        d.AddControl(std::make_unique<CStaticText>(&d, 3, Rect{30, 18, 200, 36}, "Lighting"));
        d.AddControl(std::make_unique<CImageButton>(&d, 4, Rect{300, 5, 315, 20}, QString()))
            ->SetAccessibleName("Close");
        // An empty text has no name and, by the expected list, is not a child.
        d.AddControl(std::make_unique<CStaticText>(&d, 5, Rect{10, 100, 100, 120}, QString()));
        // Two buttons captioned "Enable" become "Enable (1)" and "Enable (2)" in creation order.
        d.AddControl(std::make_unique<CImageButton>(&d, 6, Rect{10, 150, 80, 170}, "Enable"));
        d.AddControl(std::make_unique<CImageButton>(&d, 7, Rect{90, 150, 160, 170}, "Enable"));
        d.AddControl(std::make_unique<CStaticText>(&d, 8, Rect{10, 250, 200, 270}, "Note"));
    };
    dlg.Open();
    // The picture decorates, the empty text says nothing, the label is said
    // with its box; two buttons of one caption are told apart.
    EXPECT_EQ(Names(),
              (std::vector<QString>{"Lighting", "Close", "Enable (1)", "Enable (2)", "Note"}));
    QAccessibleInterface* check = Child("Lighting");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->role(), QAccessible::CheckBox);
    EXPECT_EQ(check->parent(), Window());
    // The box is index 0 because the image before it is left out.
    EXPECT_EQ(Window()->indexOfChild(check), 0);
    EXPECT_EQ(Child("Close")->role(), QAccessible::Button);
    EXPECT_EQ(Child("Note")->role(), QAccessible::StaticText);
    // Its rectangle is on the screen, where the window shows it.
    EXPECT_EQ(check->rect(), QRect(dlg.mapToGlobal(QPoint(10, 20)), QSize(15, 15)));
    // The rect {10,20,25,35} is 15 by 15 at (10,20) in dialog coordinates. Its screen center
    // hit-tests back to the same interface object.
    EXPECT_EQ(Window()->childAt(check->rect().center().x(), check->rect().center().y()), check);
}

TEST_F(AccessibleTest, StatesAndValuesFollowTheControls) {
    CCheckButton* box = nullptr;
    CSliderControl* slider = nullptr;
    CComboButton* combo = nullptr;
    CImageButton* hidden = nullptr;
    dlg.create = [&](TestDlg& d) {
        box = d.AddControl(std::make_unique<CCheckButton>(&d, 2, Rect{10, 10, 80, 30}, "Box"));
        // The slider has no caption; its name comes from SetAccessibleName.
        slider = d.AddControl(
            std::make_unique<CSliderControl>(&d, 3, Rect{10, 40, 210, 60}, 5, 6, 7, QString()));
        slider->SetAccessibleName("Speed");
        // The combo's shown choice is reported as its description, while its name comes from
        // SetAccessibleName.
        combo = d.AddControl(std::make_unique<CComboButton>(&d, 1100, 4, Rect{10, 70, 170, 90},
                                                            QString(), "Left Click"));
        combo->SetAccessibleName("Button 1");
        // Starts not displayed, so it reports invisible and offers no actions until
        // SetVisible(true).
        hidden = d.AddControl(
            std::make_unique<CImageButton>(&d, 5, Rect{10, 100, 80, 120}, "Later", 1, false));
    };
    dlg.Open();
    box->checked = true;
    EXPECT_TRUE(Child("Box")->state().checked);
    EXPECT_TRUE(Child("Box")->state().checkable);
    box->checked = false;
    EXPECT_FALSE(Child("Box")->state().checked);

    slider->SetPos(3);
    QAccessibleValueInterface* value = Child("Speed")->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 3);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    // FactsOf sets the maximum to Stops().size() - 1, so 4 means five stops.
    EXPECT_EQ(value->maximumValue().toInt(), 4);
    // A combo box carries no numeric range, so it has no value interface.
    EXPECT_EQ(Child("Button 1")->valueInterface(), nullptr);

    QAccessibleInterface* list = Child("Button 1");
    EXPECT_EQ(list->role(), QAccessible::ComboBox);
    EXPECT_EQ(list->text(QAccessible::Description), "Left Click");
    EXPECT_TRUE(list->state().collapsed);
    combo->popupOpen = true;
    EXPECT_TRUE(list->state().expanded);

    EXPECT_TRUE(Child("Later")->state().invisible);
    EXPECT_TRUE(Child("Later")->actionInterface()->actionNames().isEmpty())
        << "a hidden control cannot be pressed";
    hidden->SetVisible(true);
    EXPECT_FALSE(Child("Later")->state().invisible);

    EXPECT_FALSE(Child("Box")->state().focused);
    // Focusing the box also sends a Focus event, which the sink records last.
    ASSERT_TRUE(dlg.SetFocusedControl(box));
    EXPECT_TRUE(Child("Box")->state().focused);
    EXPECT_EQ(Window()->focusChild(), Child("Box"));
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().type, QAccessible::Focus);
    EXPECT_EQ(told.back().name, "Box");
}

TEST_F(AccessibleTest, TheActionDoesWhatAClickDoesOnceTheCallIsAnswered) {
    CCheckButton* box = nullptr;
    dlg.create = [&](TestDlg& d) {
        box = d.AddControl(std::make_unique<CCheckButton>(&d, 2, Rect{10, 10, 80, 30}, "Box"));
    };
    dlg.Open();
    QAccessibleActionInterface* action = Child("Box")->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
    // doAction only queues the toggle; the box stays unchecked until processEvents runs it.
    action->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(box->checked) << "the call returns before the control acts";
    QApplication::processEvents();
    EXPECT_TRUE(box->checked);
    // The queued toggle reaches the dialog as exactly one click message from control 2.
    EXPECT_EQ(dlg.Count(2, ev::kClicked), 1);
}

TEST_F(AccessibleTest, AListRowIsSelectedByItsActionEvenWhenScrolledAway) {
    CEditShowList* list = nullptr;
    dlg.create = [&](TestDlg& d) {
        // Five rows show; twelve names.
        list = d.AddControl(std::make_unique<CEditShowList>(&d, Rect{10, 10, 200, 110}));
        list->SetAccessibleName("Macros");
        // Bind takes a row count (12) and a row-text function, so row r reads "M" followed by r.
        list->Bind({[](int) { return 12; }, [](int, int row) { return QString("M%1").arg(row); }});
    };
    dlg.Open();
    QAccessibleInterface* rows = Child("Macros");
    ASSERT_EQ(rows->childCount(), 12);
    QAccessibleInterface* row9 = rows->child(9);
    EXPECT_EQ(row9->text(QAccessible::Name), "M9");
    // The row is invisible yet still a child with an action, so a reader can reach it.
    EXPECT_TRUE(row9->state().invisible) << "scrolled away";
    QAccessibleActionInterface* action = row9->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionNames(), (QStringList{QAccessibleActionInterface::pressAction(),
                                                  QAccessibleActionInterface::setFocusAction()}));
    // Press selects the row, scrolls it into view and sends the pressed message, but does not take
    // keyboard focus.
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(list->selectedRow, -1) << "the call returns before the row is selected";
    QApplication::processEvents();
    EXPECT_EQ(list->selectedRow, 9);
    EXPECT_TRUE(row9->state().selected);
    EXPECT_FALSE(row9->state().invisible) << "scrolled into view";
    EXPECT_EQ(dlg.Count(CEditShowList::kId, ev::kPressed), 1) << "as a click selects it";
    EXPECT_EQ(dlg.FocusedControl(), nullptr) << "press leaves the keyboard's focus";

    // setFocus selects row 2 and also gives the list the keyboard focus.
    rows->child(2)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QApplication::processEvents();
    EXPECT_EQ(list->selectedRow, 2);
    EXPECT_EQ(dlg.FocusedControl(), list);
}

TEST_F(AccessibleTest, AnActionRowSaysWhetherItsKeyIsPressedOrReleased) {
    Macro macro;
    // The second argument selects the pressed (false) or released (true) form, as the expected
    // names show.
    macro.appendAction(makeKey(0x41, false));
    macro.appendAction(makeDelay(300));
    macro.appendAction(makeKey(0x41, true));
    dlg.create = [&](TestDlg& d) {
        auto* list = d.AddControl(std::make_unique<CImageShowList>(&d, Rect{10, 10, 200, 110}));
        list->SetAccessibleName("Actions");
        list->Bind(&macro);
        // pressedName and releasedName are templates whose %1 takes the key's name.
        list->pressedName = "%1 pressed";
        list->releasedName = "%1 released";
    };
    dlg.Open();
    QAccessibleInterface* rows = Child("Actions");
    ASSERT_EQ(rows->childCount(), 3);
    EXPECT_EQ(rows->child(0)->text(QAccessible::Name), "A pressed");
    // A delay row is named by its length in milliseconds.
    EXPECT_EQ(rows->child(1)->text(QAccessible::Name), "300ms");
    EXPECT_EQ(rows->child(2)->text(QAccessible::Name), "A released");
}

TEST_F(AccessibleTest, AKeyFieldIsAToggleButtonCheckedWhileItWaits) {
    CKeyCaptureField* field = nullptr;
    dlg.create = [&](TestDlg& d) {
        field = d.AddControl(std::make_unique<CKeyCaptureField>(&d, 2, Rect{10, 10, 200, 32}, "A",
                                                                kCaptionNormal, 0));
        // Two names: the one for a resting field, then the one for a field waiting for a key.
        field->SetAccessibleNames("Key", "Key, waiting");
        field->onKey = [](std::uint8_t) { return true; };
    };
    dlg.Open();
    // After Open the field is waiting, so it is found by its waiting name and reports checked.
    QAccessibleInterface* waiting = Child("Key, waiting");
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->role(), QAccessible::Button);
    EXPECT_TRUE(waiting->state().checkable);
    EXPECT_TRUE(waiting->state().checked);
    EXPECT_TRUE(waiting->state().focusable);
    EXPECT_EQ(waiting->text(QAccessible::Description), "A") << "the key it shows";
    QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier);
    // The field takes the key, since onKey returns true; it stops waiting and is found by its
    // resting name.
    EXPECT_TRUE(field->CaptureWindowKey(b, 0x42));
    EXPECT_FALSE(field->Armed());
    QAccessibleInterface* resting = Child("Key");
    ASSERT_NE(resting, nullptr);
    EXPECT_FALSE(resting->state().checked);
    // Pressing a resting field makes it wait for a key again, once the queued action runs.
    resting->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_TRUE(field->Armed()) << "its action waits for a key again";
}

TEST_F(AccessibleTest, TheWatchTellsWhatChangedAndNothingElse) {
    CCheckButton* box = nullptr;
    CSliderControl* slider = nullptr;
    CImageButton* later = nullptr;
    dlg.create = [&](TestDlg& d) {
        box = d.AddControl(std::make_unique<CCheckButton>(&d, 2, Rect{10, 10, 80, 30}, "Box"));
        slider = d.AddControl(
            std::make_unique<CSliderControl>(&d, 3, Rect{10, 40, 210, 60}, 5, 6, 7, "Speed"));
        later = d.AddControl(
            std::make_unique<CImageButton>(&d, 5, Rect{10, 100, 80, 120}, "Later", 1, false));
    };
    dlg.Open();
    // Asking for the dialog's interface starts the watch, as a screen reader's query would.
    Window();  // a screen reader asks: the watch starts
    // The first settle sets the baseline. The events gathered so far are cleared, and a second
    // settle with no change must send nothing.
    Settle();
    told.clear();
    Settle();
    EXPECT_TRUE(told.empty()) << "a paint without a change tells nothing";

    // Three changes between paints: a check state, a slider value and a visibility. Each must give
    // its own event.
    box->checked = true;
    slider->SetPos(2);
    later->SetVisible(true);
    Settle();
    auto has = [&](QAccessible::Event type, const QString& name) {
        return std::any_of(told.begin(), told.end(),
                           [&](const Told& t) { return t.type == type && t.name == name; });
    };
    EXPECT_TRUE(has(QAccessible::StateChanged, "Box"));
    EXPECT_TRUE(has(QAccessible::ValueChanged, "Speed"));
    EXPECT_TRUE(has(QAccessible::StateChanged, "Later"));
    // The box's state change must list checked and must not list invisible.
    for (const Told& t : told) {
        if (t.type == QAccessible::StateChanged && t.name == "Box") {
            EXPECT_TRUE(t.changed.checked && !t.changed.invisible);
        }
    }
}

TEST_F(AccessibleTest, ANoticeIsAnAlertAnnouncedWhenItShows) {
    dlg.SetAnnouncedAsAlert(true);
    dlg.setAccessibleName("Notice");
    dlg.create = [](TestDlg& d) {
        d.AddControl(std::make_unique<CStaticText>(&d, 3, Rect{10, 50, 200, 70}, "Saved."));
    };
    // The interface is requested before Open, so it already exists when the dialog shows and is
    // announced.
    Window();
    dlg.Open();
    QApplication::processEvents();
    EXPECT_EQ(Window()->role(), QAccessible::AlertMessage);
    EXPECT_EQ(Window()->text(QAccessible::Name), "Notice");
    EXPECT_TRUE(std::any_of(told.begin(), told.end(),
                            [](const Told& t) { return t.type == QAccessible::Alert; }));
}

TEST_F(AccessibleTest, APopupsEntriesAreMenuItemsAndTheActionChoosesOne) {
    dlg.Open();
    // The items read 125 << (code - 1) Hz, so codes 1 to 4 give 125, 250, 500 and 1000.
    auto* popup = new CComboPollingRatePopup(ui, 1136);
    for (int code = 1; code <= 4; ++code)
        popup->AddItem(QStringLiteral("%1Hz").arg(125 << (code - 1)), code);
    // 1100 is the message the owner receives for a choice; the loop below looks for it.
    popup->Create(&dlg, {50, 50, 100, 100}, 1100, 7);
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(popup);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
    ASSERT_EQ(menu->childCount(), static_cast<int>(popup->Items().size()));
    QAccessibleInterface* second = menu->child(1);
    EXPECT_EQ(second->role(), QAccessible::MenuItem);
    EXPECT_EQ(second->text(QAccessible::Name), popup->Items()[1].text);
    EXPECT_EQ(menu->indexOfChild(second), 1);
    // Pressing the second entry is queued, so processEvents must run before the dialog's messages
    // are checked.
    second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    bool chosen = false;
    for (std::size_t i = 0; i < dlg.messages.size(); ++i) {
        // The last message 1100 that has a selection decides the result; it must carry the second
        // entry's code.
        if (dlg.messages[i].msg == 1100 && dlg.selections[i])
            chosen = dlg.selections[i]->code == popup->Items()[1].code;
    }
    EXPECT_TRUE(chosen) << "the owner hears the choice of the second entry";
}

TEST(AccessibleNames, SharedNamesAreNumberedInOrderAndOthersKept) {
    // "A" appears twice and is numbered in order; the two empty names stay unnumbered.
    EXPECT_EQ(UniqueNames({"A", "B", "A", "", ""}),
              (std::vector<QString>{"A (1)", "B", "A (2)", "", ""}));
}

}  // namespace
}  // namespace vantor
