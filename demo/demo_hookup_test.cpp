// The demo's tray menu and control channel over a virtual mouse.
#include "demo/demo_hookup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <string>

#include "app/language_table.h"
#include "platform/tray_icon.h"
#include "sim/sim_hid_backend.h"
#include "sim/virtual_mouse.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

// A virtual mouse with both links plugged, plus a separate DemoControl used only to read its
// status.
struct DemoMouse {
    sim::VirtualMouse mouse;
    sim::SimHidBackend backend{mouse};
    sim::DemoControl probe{backend};

    DemoMouse() {
        backend.plug(LinkKind::Cable);
        backend.plug(LinkKind::Receiver);
    }
    std::string status() { return probe.run("status"); }
};

// Labels entries 351 to 362 "entry a" to "entry l", so each action's text shows its place in the
// menu.
LanguageTable demoLanguage() {
    LanguageTable language;
    language.set(350, u"Demo");
    for (int entry = 351; entry <= 362; ++entry)
        language.set(entry, u"entry " + std::u16string(1, char16_t(u'a' + entry - 351)));
    return language;
}

// The commands of the demo submenu, in menu order.
QList<QAction*> demoEntries(TrayIcon& tray) {
    QList<QAction*> entries;
    // Finds the submenu by its "Demo" title and skips separators, so indexes 0 to 11 follow the
    // hookup's command table.
    for (QAction* action : tray.menu()->actions())
        if (action->menu() != nullptr && action->text() == QStringLiteral("Demo"))
            for (QAction* entry : action->menu()->actions())
                if (!entry->isSeparator())
                    entries << entry;
    return entries;
}

TEST(DemoHookup, EachTrayEntryRunsItsCommandOnTheVirtualMouse) {
    DemoMouse demo;
    const LanguageTable language = demoLanguage();
    TrayIcon tray(QIcon(), language);
    DemoHookup hookup(demo.backend);
    hookup.addTrayEntries(tray, language);

    const QList<QAction*> entries = demoEntries(tray);
    ASSERT_EQ(entries.size(), 12);
    for (int i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i]->text(), QStringLiteral("entry ") + QChar(u'a' + i));

    // Indexes follow the hookup's table, for example 2 is unplug cable and 8 is battery 15; each
    // step is checked right after its trigger.
    const struct {
        int index;
        const char* expected;  // in the status line afterwards
    } steps[] = {
        {2, "cable=unplugged"},  {3, "cable=plugged"}, {4, "receiver=unplugged"},
        {5, "receiver=plugged"}, {8, "battery=15"},    {7, "battery=50"},
        {6, "battery=100"},      {9, "charging=on"},   {11, "charging=full"},
        {10, "charging=off"},
    };
    for (const auto& step : steps) {
        entries[step.index]->trigger();
        EXPECT_NE(demo.status().find(step.expected), std::string::npos)
            << "after entry " << step.index << ": " << demo.status();
    }
    // The buttons change what the mouse holds.
    const std::string before = demo.status();
    entries[1]->trigger();  // polling
    EXPECT_NE(demo.status(), before);
    const std::string afterPolling = demo.status();
    entries[0]->trigger();  // dpi
    EXPECT_NE(demo.status(), afterPolling);
}

TEST(DemoHookup, AChannelThatCannotListenSaysWhyAndClosingRemovesItsSocket) {
    DemoMouse demo;
    test::TempDir dir;
    DemoHookup hookup(demo.backend);
    // The folder does not exist, so binding fails and error() must say why.
    const QString missing =
        QString::fromStdString((dir.path() / "no-such-folder" / "control").string());
    EXPECT_FALSE(hookup.listen(missing));
    EXPECT_FALSE(hookup.error().isEmpty());

    const QString path = QString::fromStdString((dir.path() / "control").string());
    EXPECT_TRUE(hookup.listen(path)) << hookup.error().toStdString();
    EXPECT_TRUE(std::filesystem::exists(path.toStdString()));
    hookup.close();
    // close destroys the server, and with it the socket file.
    EXPECT_FALSE(std::filesystem::exists(path.toStdString()));
}

TEST(DemoHookup, TheDemoMouseStartsHoldingTheProfile) {
    ProfileSettings profile;
    // Value 0 is 125 Hz, which the virtual mouse holds as an 8 ms interval.
    profile.pollingRateValue[0] = 0;  // 125 Hz
    DpiStepTable steps;
    BuildDpiStepTable(kDefaultSensor, steps);
    LanguageTable language;
    const DeviceMacroList noMacros;
    const DeviceSessionOptions options =
        demoDeviceOptions(profile, steps, MacroContext{noMacros, language});
    // demoSessionOptions marks the session as a virtual mouse running in real time.
    EXPECT_TRUE(options.virtualMouse);
    EXPECT_TRUE(options.realTime);
    ASSERT_TRUE(options.settings.has_value());
    EXPECT_EQ(options.settings->pollingIntervalMs, 8);
}

}  // namespace
}  // namespace vantor
