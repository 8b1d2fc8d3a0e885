// Renders the macro manager (a library of several sets and a long macro) and
// each dialog at scale 1 and 2 into build/macro_windows for review, and
// checks the few things a picture must show.
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include "macro/macro_action.h"
#include "macrownd/action_dlgs.h"
#include "macrownd/macro_manager_dlg.h"
#include "macrownd/macro_name_dlgs.h"
#include "macrownd/macro_texts.h"
#include "macrownd/macro_windows_test_support.h"
#include "ui/list_views.h"
#include "ui/wnd_popup.h"

namespace vantor {
namespace {

using namespace vantor::test;

// The offscreen run writes into the render folder, a run on a real window
// system into a subfolder named after it.
QString RenderFolder() {
    QString folder = QStringLiteral(VANTOR_RENDER_DIR);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        folder += QLatin1Char('/') + QGuiApplication::platformName();
    QDir().mkpath(folder);
    return folder;
}

void Save(QWidget& window, const QString& name, int scale) {
    const QImage image = window.grab().toImage();
    ASSERT_TRUE(image.save(RenderFolder() + QStringLiteral("/%1@%2x.png").arg(name).arg(scale)));
}

MacroLibrary SampleLibrary() {
    MacroLibrary library;
    MacroSet& shooter = library.appendSet(u"Shooter");
    Macro& combo = shooter.appendMacro(u"Grenade combo");
    for (const std::uint8_t key : {0x47, 0xA0, 0x31, 0x52, 0x45}) {
        combo.appendAction(makeKey(key, false));
        combo.appendAction(makeDelay(35));
        combo.appendAction(makeKey(key, true));
        combo.appendAction(makeDelay(120));
    }
    combo.appendAction(makeKey(macro_code::kMouseLeft, false));
    combo.appendAction(makeDelay(50));
    combo.appendAction(makeKey(macro_code::kMouseLeft, true));
    combo.appendAction(makeMovement(macro_code::kMoveX, -12));
    combo.appendAction(makeMovement(macro_code::kMoveY, 5));
    combo.commandCount = 14;
    combo.loopCount = 3;
    for (const char16_t* name :
         {u"Reload cancel", u"Bunny hop", u"Quick scope", u"Crouch jump", u"Lean peek",
          u"Weapon swap", u"Knife run", u"Drop ammo", u"Spray control", u"Ping enemy"})
        shooter.appendMacro(name).appendAction(makeKey(0x20, false));
    library.appendSet(u"Office").appendMacro(u"Signature");
    library.appendSet(u"MOBA");
    return library;
}

class MacroWindowsRender : public MacroWindowTest {};

TEST_F(MacroWindowsRender, ManagerAndDialogsAtScaleOneAndTwo) {
    for (int scale = 1; scale <= 2; ++scale) {
        // Afresh for each scale: the recording below empties the first macro.
        WriteLibrary(SampleLibrary());
        ui.scale = scale;
        ASSERT_TRUE(LoadLanguage({std::filesystem::path(VANTOR_APP_FOLDER) / "config"}, scale,
                                 language, ui.font));
        MacroLibrary working;
        MacroManagerPlace place;
        CMacroManagerDlg manager(ui, language, working, libraryFile, place, nullptr);
        manager.Create();
        ASSERT_EQ(manager.size(), QSize(528 * scale, 365 * scale));
        // The first macro with an action selected, as a person leaves it.
        Click(&manager, manager.MacroList()->GetRect().toQRect().topLeft() + QPoint(20, 5));
        ASSERT_NE(manager.CurrentMacro(), nullptr);
        Click(&manager, manager.ActionList()->GetRect().toQRect().topLeft() +
                            QPoint(30, manager.ActionList()->RowHeight() * 3 + 5));
        ASSERT_EQ(manager.CurrentMacro()->usedCount(), 25);
        Save(manager, QStringLiteral("macro_manager"), scale);
        // The focus mark on a loop radio button, a small circle with its label.
        CControlBase* radio = manager.GetControl(CMacroManagerDlg::kLoopCountedId);
        ASSERT_NE(radio, nullptr);
        manager.SetFocusedControl(radio);
        manager.ShowFocusMark(true);
        Save(manager, QStringLiteral("macro_manager_focus"), scale);
        manager.ShowFocusMark(false);

        // The loop count box shows beside its radio button.
        EXPECT_TRUE(manager.LoopCountEdit()->IsVisible());
        EXPECT_EQ(manager.LoopCountEdit()->GetText(), QStringLiteral("3"));

        // The set list and the insert menu, each below its box.
        ClickControl(manager, CMacroManagerDlg::kSetBoxId);
        ASSERT_NE(manager.Popup(0), nullptr);
        Save(*manager.Popup(0), QStringLiteral("macro_set_list"), scale);
        EXPECT_EQ(manager.Popup(0)->pos(), manager.mapToGlobal(QPoint(16, 80) * scale));
        manager.ClosePopup(0);
        ClickControl(manager, CMacroManagerDlg::kInsertBoxId);
        ASSERT_NE(manager.Popup(1), nullptr);
        Save(*manager.Popup(1), QStringLiteral("macro_insert_menu"), scale);
        manager.ClosePopup(1);

        // Recording: the other controls rest and the status line says what
        // is recorded.
        ClickControl(manager, CMacroManagerDlg::kRecordId);
        ASSERT_TRUE(manager.IsRecording());
        Save(manager, QStringLiteral("macro_manager_recording"), scale);
        ClickControl(manager, CMacroManagerDlg::kRecordId);

        CMacroKeyAddDlg add(ui, language, working, 0, &manager);
        add.Create();
        Save(add, QStringLiteral("macro_add"), scale);
        CMacroKeyRenameDlg rename(ui, language, working, 0, 0, &manager);
        rename.Create();
        Save(rename, QStringLiteral("macro_rename"), scale);
        CMacroSetAddDlg addSet(ui, language, &manager);
        addSet.Create();
        Save(addSet, QStringLiteral("macro_set_add"), scale);

        MacroAction key = makeKey(0x41, false);
        CActionKeyModifyDlg keyDlg(ui, language, &key, &manager);
        keyDlg.Create();
        Save(keyDlg, QStringLiteral("action_key"), scale);
        MacroAction delay = makeDelay(120);
        CActionTimeModifyDlg time(ui, language, &delay, &manager);
        time.Create();
        Save(time, QStringLiteral("action_time"), scale);
        MacroAction move = makeMovement(macro_code::kMoveX, -12);
        CActionXYModifyDlg xy(ui, language, &move, InsertChoice::MoveLeft, &manager);
        xy.Create();
        Save(xy, QStringLiteral("action_xy"), scale);

        // The question before a macro in use goes, naming its buttons.
        const QString button = Text(macro_text::kProfileButton);
        const QString buttons = button.arg(QStringLiteral("Profile 1"), QStringLiteral("3")) +
                                Text(macro_text::kListSeparator) +
                                button.arg(QStringLiteral("Long range"), QStringLiteral("5"));
        CAttentionDlg inUse(ui, language, Text(macro_text::kNoticeTitle),
                            Text(macro_text::kConfirmDeleteMacro).arg(QStringLiteral("Bunny hop")) +
                                QLatin1Char(' ') + Text(macro_text::kButtonsLoseMacro).arg(buttons),
                            &manager);
        inUse.Create();
        Save(inUse, QStringLiteral("macro_in_use_notice"), scale);
    }
}

}  // namespace
}  // namespace vantor
