#include "app/desktop/vantor_app.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <cstdio>

#include "app/app_folders.h"
#include "app/desktop/command_server.h"
#include "app/desktop/desktop_command_host.h"
#include "app/desktop/termination_signals.h"
#include "app/folder_lock.h"
#include "app/language_loader.h"
#include "device/session/device_session.h"
#include "device/session/virtual_mouse_start.h"
#include "dialogs/attention_dlg.h"
#include "macro/macro_library_file.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/device_event_relay.h"
#include "mainwnd/text_entries.h"
#include "mainwnd/vantor_dlg.h"
#include "model/settings_saver.h"
#include "model/settings_start.h"
#include "platform/bench_report.h"
#include "platform/demo_control_server.h"
#include "platform/image_load.h"
#include "platform/run_while_shown.h"
#include "platform/screen_scale.h"
#include "platform/single_instance.h"
#include "platform/tray_icon.h"
#include "sim/demo_control.h"

namespace vantor {

namespace {

// How long the start waits for a vantorctl run that holds the settings
// folder; no window is up yet, so nothing freezes meanwhile.
constexpr std::chrono::seconds kStartLockWait{3};
// How often the start-up notice looks whether the window is shown.
constexpr int kNoticeCheckMs = 250;

// The program cannot start on these settings: said on standard error and in
// a notice (the user who started it from a menu sees no terminal); nothing
// was changed, and the exit code is 1.
int RefuseToStart(UiState& ui, const LanguageTable& language, const std::string& why) {
    std::fprintf(stderr, "vantor: %s; nothing was changed\n", why.c_str());
    CAttentionDlg::Show(ui, language,
                        QString::fromStdU16String(language[mainwnd::text::kNoticeTitle]),
                        QString::fromStdString(why + ".\nNothing was changed."), nullptr);
    return 1;
}

// The demo's entries in the tray menu: the virtual mouse's buttons, its
// links and its battery, each one of the demo control's commands.
void AddDemoEntries(TrayIcon& tray, sim::DemoControl& control, const LanguageTable& language) {
    auto text = [&](int entry) { return QString::fromStdU16String(language[entry]); };
    QMenu* menu = tray.addExtraMenu(text(350));
    const struct {
        int entry;
        const char* command;
    } entries[] = {{351, "press dpi"},   {352, "press polling"},   {353, "unplug cable"},
                   {354, "plug cable"},  {355, "unplug receiver"}, {356, "plug receiver"},
                   {357, "battery 100"}, {358, "battery 50"},      {359, "battery 15"},
                   {360, "charging on"}, {361, "charging off"},    {362, "charging full"}};
    for (const auto& e : entries) {
        if (e.entry == 353 || e.entry == 357 || e.entry == 360)
            menu->addSeparator();
        QObject::connect(menu->addAction(text(e.entry)), &QAction::triggered,
                         [&control, command = std::string(e.command)] {
                             const std::string reply = control.run(command);
                             if (reply.rfind("ok", 0) != 0)
                                 std::fprintf(stderr, "vantor: demo: %s\n", reply.c_str());
                         });
    }
}

}  // namespace

std::optional<int> AnswerWithoutWindow(const DesktopOptions& options) {
    if (!options.error.empty()) {
        std::fprintf(stderr, "vantor: %s\n%s", options.error.c_str(), desktopUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(desktopUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("vantor %s\n", VANTOR_VERSION);
        return 0;
    }
    return std::nullopt;
}

int CVantorApp::Run(const DesktopOptions& options) {
    ReportBenchEvent("start-run");  // Qt's application object exists
    // One copy per user and display; the demo keeps a copy of its own beside
    // the real program.
    QString instanceName = SingleInstance::defaultServerName();
    if (options.demo)
        instanceName += QStringLiteral("-demo");
    SingleInstance instance(instanceName);
    switch (instance.tryBecomePrimary()) {
        case SingleInstance::Role::Secondary:
            return 0;
        case SingleInstance::Role::Failed:
            std::fprintf(stderr, "vantor: %s; running without the single-copy guard\n",
                         instance.error().toLocal8Bit().constData());
            break;
        case SingleInstance::Role::Primary:
            break;
    }

    // Folders: the demo works on a settings folder of its own.
    const FolderEnvironment environment = currentFolderEnvironment();
    std::optional<std::filesystem::path> configDir = options.configDir;
    if (!configDir && options.demo) {
        const DemoFolder demo = demoDataFolder(environment);
        if (demo.folder.empty()) {
            std::fprintf(stderr, "vantor: %s\n", demo.error.c_str());
            return 1;
        }
        configDir = demo.folder;
    }
    const FolderResolution folders =
        resolveAppFolders(currentExecutableFolder(), environment, configDir);
    if (!folders.ok()) {
        std::fprintf(stderr, "vantor: %s\n", folders.error.c_str());
        return 1;
    }
    const std::filesystem::path& data = folders.folders.userDataFolder;

    UiState ui;
    ui.scale = LayoutScaleForPrimaryScreen();
    ui.appFolder = QString::fromStdString(folders.folders.resourceFolder.string()) + '/';
    LanguageTable language;
    LoadLanguage(folders.folders.languageFolders(), ui.scale, language, ui.font);
    // The window benchmark's start-up phases (nothing without its variable).
    ReportBenchEvent("start-language");

    ui.resources.Add(ResolvePath(ui.appFolder, QStringLiteral("skins/resources")));

    // This program owns the settings folder while it runs; vantorctl hands
    // its commands to it instead of writing beside it.
    const FolderLock folderLock = FolderLock::acquire(data, "vantor", kStartLockWait);
    if (!folderLock.held())
        return RefuseToStart(ui, language, folderLock.error());
    MacroShelf macros(data / kMacroLibraryFileName);
    SettingsModel model;
    const SettingsStart start = loadSettingsFolder(model, macros, language, data, folderLock);
    if (!start)
        return RefuseToStart(ui, language, describeRefusal(start.refusal));
    for (const std::string& notice : start.notices)
        std::fprintf(stderr, "vantor: %s\n", notice.c_str());
    DpiStepTable steps;
    BuildDpiStepTable(model.sensor, steps);
    ReportBenchEvent("start-settings");

    // The device threads report to the window through the relay.
    DeviceEventRelay relay;
    DeviceSessionOptions sessionOptions =
        options.demo ? demoSessionOptions() : DeviceSessionOptions{};
    // The demo's mouse kept what this program last wrote to it, as a real
    // mouse keeps its settings: what the window shows is what it holds.
    if (options.demo)
        sessionOptions.settings = settingsHeldFor(model.store.current(), steps,
                                                  MacroContext{macros.deviceList(), language},
                                                  sessionOptions.status.sensorCode);
    sessionOptions.trace = options.trace ? stdout : nullptr;
    sessionOptions.onInput = relay.inputHandler();
    sessionOptions.writerEvents = relay.writerEvents();
    if (BenchReportEnabled())
        sessionOptions.onFrameSent = [] { ReportBenchEvent("frame-sent"); };
    DeviceSession session(std::move(sessionOptions), steps);
    ReportBenchEvent("start-session");

    QPointer<CVantorDlg> window;
    SettingsSaver saver([&window](const SettingsSaver::Failure& failure) {
        const QString folder = QString::fromStdString(failure.folder.string());
        QMetaObject::invokeMethod(
            qApp,
            [&window, folder] {
                if (window)
                    window->ShowNoticeModeless(
                        window->Text(mainwnd::text::kNoticeTitle),
                        window->Text(mainwnd::text::kSaveFailed).arg(folder));
            },
            Qt::QueuedConnection);
    });

    TrayIcon tray(applicationIcon(ui.resources), language);
    const bool trayAvailable = TrayIcon::available();
    OpenWindowList openWindows;

    std::unique_ptr<sim::DemoControl> trayControl;
    std::unique_ptr<DemoControlServer> controlServer;
    if (sim::SimHidBackend* demoBackend = session.virtualBackend()) {
        trayControl = std::make_unique<sim::DemoControl>(*demoBackend);
        AddDemoEntries(tray, *trayControl, language);
        if (!options.demoControl.empty()) {
            controlServer = std::make_unique<DemoControlServer>(*demoBackend);
            if (!controlServer->listen(QString::fromStdString(options.demoControl))) {
                std::fprintf(stderr, "vantor: %s\n",
                             controlServer->error().toLocal8Bit().constData());
                return 1;
            }
        }
    }

    MainWindowContext context{
        .model = model,
        .language = language,
        .macros = macros,
        .steps = steps,
        .ui = ui,
        .openWindows = openWindows,
        .backend = session.backend(),
        .link = session.link(),
        .protocol = session.protocol(),
        .save = [&saver](std::vector<FileText> files) { saver.save(std::move(files)); },
        .stopInput =
            [&session, &relay] {
                session.stopInput();
                relay.deliverPending();
            },
        .quit = [] { QCoreApplication::exit(0); },
        .writing = [&session] { return session.writer().pending() > 0; },
        .batteryShown = [&tray](bool online, int level,
                                int chargeState) { tray.setBattery(online, level, chargeState); },
        .startHidden = options.minimized,
        .notificationArea = trayAvailable,
    };
    ReportBenchEvent("start-tray");
    auto mainWindow = std::make_unique<CVantorDlg>(std::move(context));
    window = mainWindow.get();
    mainWindow_ = mainWindow.get();
    relay.attach(mainWindow.get());

    // vantorctl hands its commands to this program while it holds the folder.
    DesktopCommandHost commandHost({
        .model = model,
        .macros = macros,
        .language = language,
        .font = ui.font,
        .steps = steps,
        .folders = folders.folders,
        .openWindows = openWindows,
        .window = [&window] { return window.data(); },
        .save =
            [&saver](std::vector<FileText> files, std::function<void(bool)> written) {
                saver.save(std::move(files), std::move(written));
            },
    });
    CommandServer commandServer(
        [&commandHost](const ctl::HostedRequest& request, CommandServer::Saved saved) {
            return commandHost.Run(request, std::move(saved));
        },
        [&commandHost] { return commandHost.Ready(); });
    if (!commandServer.listen(QString::fromStdString(ctl::commandSocketPath(data).string())))
        std::fprintf(stderr, "vantor: %s; vantorctl will wait for this program instead\n",
                     commandServer.error().toLocal8Bit().constData());

    // A second start, the tray's show command and its double click all ask
    // the window to show itself; the exit command closes every window.
    auto showRequest = [&window] {
        if (window)
            window->PostMessage(mainwnd::msg::kShowYourself);
    };
    instance.setShowRequestHandler(showRequest);
    tray.setShowHandler(showRequest);
    tray.setExitHandler([&window] {
        if (window)
            window->ExitProgram();
    });

    if (trayAvailable)
        tray.show();

    // The session's end (or Ctrl+C) ends the program as its exit command does.
    TerminationSignals termination([&window] {
        if (window)
            window->EndProgram();
    });

    // The window benchmark's timestamps, when the environment asks for them.
    if (BenchReportEnabled()) {
        ReportFirstPaint(mainWindow.get());
        ReportInputPresses(qApp);
        ReportUiStalls(qApp);
    }

    ReportBenchEvent("start-window");
    mainWindow->Create();
    ReportBenchEvent("start-created");
    // Damage replaced by defaults is told once, when the window is up: it
    // stays hidden until the mouse answers or the user opens it from the
    // tray, and hiding it would take a notice shown earlier with it. The
    // check runs only while the window is shown.
    QTimer noticeTimer;
    std::unique_ptr<RunWhileShown> noticeWhileShown;
    if (!start.notices.empty()) {
        QStringList lines;
        for (const std::string& notice : start.notices)
            lines << QString::fromStdString(notice);
        QObject::connect(
            &noticeTimer, &QTimer::timeout,
            [&noticeTimer, &noticeWhileShown, &window, text = lines.join(QStringLiteral("\n\n"))] {
                if (!window || !window->isVisible() || window->isMinimized() ||
                    !window->Monitor().showPermitted())
                    return;
                noticeTimer.stop();
                noticeWhileShown.reset();
                window->ShowNoticeModeless(window->Text(mainwnd::text::kNoticeTitle), text);
            });
        noticeWhileShown =
            std::make_unique<RunWhileShown>(mainWindow.get(), &noticeTimer, kNoticeCheckMs);
    }
    const int result = QApplication::exec();

    // The window saved what was pending; the writer sends what is queued,
    // the readers stop, then the saver writes what it holds.
    relay.detach();
    controlServer.reset();
    commandServer.Close();
    tray.hide();
    mainWindow_ = nullptr;
    mainWindow.reset();
    session.stop();
    saver.drain();
    return result;
}

}  // namespace vantor
