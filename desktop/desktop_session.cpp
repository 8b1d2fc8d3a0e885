#include "desktop/desktop_session.h"

#include <QApplication>
#include <QStringList>
#include <chrono>
#include <cstdio>

#include "app/language_loader.h"
#include "app/thread_name.h"
#include "app/ui_font.h"
#include "dialogs/attention_dlg.h"
#include "edit/macro_users.h"
#include "macro/macro_library_file.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/text_entries.h"
#include "mainwnd/vantor_dlg.h"
#include "model/settings_start.h"
#include "platform/bench_report.h"
#include "platform/image_load.h"
#include "platform/screen_scale.h"

namespace vantor {

namespace {

// How long the start waits for a vantorctl run that holds the settings
// folder; no window is up yet, so nothing freezes meanwhile.
constexpr std::chrono::seconds kStartLockWait{3};
// How often the start-up notice looks whether the window is shown.
constexpr int kNoticeCheckMs = 250;

// The demo keeps a copy of its own beside the real program.
QString InstanceName(const DesktopOptions& options) {
    QString name = SingleInstance::defaultServerName();
    if (options.demo)
        name += QStringLiteral("-demo");
    return name;
}

}  // namespace

DesktopSession::DesktopSession(const DesktopOptions& options)
    : options_(options), instance_(InstanceName(options)) {}

DesktopSession::~DesktopSession() {
    // A start that ends before its loading was waited for (Qt's application
    // object could not be made) lets it finish first: it uses the members.
    if (loading_.joinable())
        loading_.join();
}

void DesktopSession::BeginLoading() {
    loading_ = std::thread([this] {
        // Beside it, fontconfig's start, which the window's first text
        // otherwise waits for; this thread waits for it at its end.
        const FontConfigurationRead fontConfiguration;
        LoadLanguage();
        ReportBenchEvent("start-language");
        loaded_ = LoadSettings();
        ReportBenchEvent("start-settings");
        if (!loaded_)
            return;
        OpenDevice();
        StartScanning();
        ReportBenchEvent("start-session");
    });
    nameThread(loading_, "start-load");
}

bool DesktopSession::FinishLoading() {
    if (loading_.joinable())
        loading_.join();
    UseScreenScale();
    if (!loaded_)
        TellRefusal();
    return loaded_;
}

void DesktopSession::WarmUpFonts() {
    fonts_ = std::make_unique<FontDatabaseWarmup>();
}

bool DesktopSession::ClaimInstance() {
    switch (instance_.tryBecomePrimary()) {
        case SingleInstance::Role::Secondary:
            return false;
        case SingleInstance::Role::Failed:
            std::fprintf(stderr, "vantor: %s; running without the single-copy guard\n",
                         instance_.error().toLocal8Bit().constData());
            break;
        case SingleInstance::Role::Primary:
            break;
    }
    return true;
}

void DesktopSession::ServeInstance() {
    instance_.serve();
}

bool DesktopSession::FindFolders() {
    // The demo works on a settings folder of its own.
    const FolderEnvironment environment = currentFolderEnvironment();
    std::optional<std::filesystem::path> configDir = options_.configDir;
    if (!configDir && options_.demo) {
        const DemoFolder demo = demoDataFolder(environment);
        if (demo.folder.empty()) {
            std::fprintf(stderr, "vantor: %s\n", demo.error.c_str());
            return false;
        }
        configDir = demo.folder;
    }
    const FolderResolution folders =
        resolveAppFolders(currentExecutableFolder(), environment, configDir);
    if (!folders.ok()) {
        std::fprintf(stderr, "vantor: %s\n", folders.error.c_str());
        return false;
    }
    folders_ = folders.folders;
    return true;
}

void DesktopSession::LoadLanguage() {
    ui_.appFolder = QString::fromStdString(folders_.resourceFolder.string()) + '/';
    // The font's size follows the layout scale, which needs the screens:
    // UseScreenScale sizes it.
    languageLoaded_ = vantor::LoadLanguage(folders_.languageFolders(), 1, language_, ui_.font);
}

void DesktopSession::UseScreenScale() {
    ui_.scale = LayoutScaleForPrimaryScreen();
    if (languageLoaded_)
        ui_.font = uiFontForLanguage(language_[0], ui_.scale);
}

bool DesktopSession::LoadSettings() {
    // The skins' pictures, which the notice of a refused start shows too.
    ui_.resources.Add(ResolvePath(ui_.appFolder, QStringLiteral("skins/resources")));

    const std::filesystem::path& data = folders_.userDataFolder;
    folderLock_ = FolderLock::acquire(data, "vantor", kStartLockWait);
    if (!folderLock_.held())
        return Refuse(folderLock_.error());
    macros_ = MacroShelf(data / kMacroLibraryFileName);
    const SettingsStart start = loadSettingsFolder(model_, macros_, language_, data, folderLock_);
    if (!start)
        return Refuse(describeRefusal(start.refusal));
    startNotices_ = start.notices;
    for (const std::string& notice : startNotices_)
        std::fprintf(stderr, "vantor: %s\n", notice.c_str());
    BuildDpiStepTable(model_.sensor, steps_);
    return true;
}

bool DesktopSession::Refuse(std::string why) {
    refusal_ = std::move(why);
    std::fprintf(stderr, "vantor: %s; nothing was changed\n", refusal_.c_str());
    return false;
}

void DesktopSession::TellRefusal() {
    // Said in a notice as well: the user who started the program from a
    // menu sees no terminal.
    if (refusal_.empty())
        return;
    CAttentionDlg::Show(ui_, language_,
                        QString::fromStdU16String(language_[mainwnd::text::kNoticeTitle]),
                        QString::fromStdString(refusal_ + ".\nNothing was changed."), nullptr);
}

void DesktopSession::OpenDevice() {
    DeviceSessionOptions options =
        options_.demo ? demoDeviceOptions(model_.store.current(), steps_,
                                          MacroContext{macros_.deviceList(), language_})
                      : DeviceSessionOptions{};
    options.trace = options_.trace ? stdout : nullptr;
    options.onInput = relay_.inputHandler();
    options.writerEvents = relay_.writerEvents();
    if (BenchReportEnabled()) {
        options.onFrameSent = [] { ReportBenchEvent("frame-sent"); };
        // The mouse's status answer, read: the window shows on it at start.
        options.writerEvents.statusReply =
            [toWindow = std::move(options.writerEvents.statusReply)](const FeatureReport& reply) {
                ReportBenchEvent("status-answer");
                toWindow(reply);
            };
    }
    device_ = std::make_unique<DeviceSession>(std::move(options), steps_);
}

void DesktopSession::StartScanning() {
    // What the window's own start did first, now before the scan's thread
    // may use the protocol.
    const MacroContext macros{macros_.deviceList(), language_};
    edit::reconcileMacroButtons(model_.store.current(), macros);
    device_->protocol().SeedDeviceImage(model_.store.current(), macros);
    // Watched before the scan, as the window does, so no arrival falls
    // between; the window handles them after the scan's result.
    device_->backend().watchHotplug(relay_.hotplugHandler());
    startScan_ = std::make_unique<StartScan>(device_->link(), device_->protocol(),
                                             relay_.startScanHandler());
}

void DesktopSession::StartSaver() {
    // A save that fails is told in a notice, on the user-interface thread.
    saver_ = std::make_unique<SettingsSaver>([this](const SettingsSaver::Failure& failure) {
        const QString folder = QString::fromStdString(failure.folder.string());
        QMetaObject::invokeMethod(
            qApp,
            [this, folder] {
                if (window_)
                    window_->ShowNoticeModeless(
                        window_->Text(mainwnd::text::kNoticeTitle),
                        window_->Text(mainwnd::text::kSaveFailed).arg(folder));
            },
            Qt::QueuedConnection);
    });
}

bool DesktopSession::StartDemo() {
    sim::SimHidBackend* backend = device_->virtualBackend();
    if (backend == nullptr)
        return true;
    demo_ = std::make_unique<DemoHookup>(*backend);
    if (!options_.demoControl.empty() &&
        !demo_->listen(QString::fromStdString(options_.demoControl))) {
        std::fprintf(stderr, "vantor: %s\n", demo_->error().toLocal8Bit().constData());
        return false;
    }
    return true;
}

CVantorDlg& DesktopSession::CreateMainWindow() {
    if (fonts_)
        fonts_->Wait();
    window_ = std::make_unique<CVantorDlg>(MainWindowContext{
        .model = model_,
        .language = language_,
        .macros = macros_,
        .steps = steps_,
        .ui = ui_,
        .openWindows = openWindows_,
        .backend = device_->backend(),
        .link = device_->link(),
        .protocol = device_->protocol(),
        .save = [this](std::vector<FileText> files) { saver_->save(std::move(files)); },
        .stopInput =
            [this] {
                device_->stopInput();
                relay_.deliverPending();
            },
        .quit = [] { QCoreApplication::exit(0); },
        .writing = [this] { return device_->writer().pending() > 0; },
        .batteryShown =
            [this](bool online, int level, int chargeState) {
                battery_ = {online, level, chargeState};
                if (tray_)
                    tray_->setBattery(online, level, chargeState);
            },
        .startHidden = options_.minimized,
        .notificationArea = [this] { return NotificationArea(); },
        .traceNote = options_.trace
                         ? std::function<void(const std::string&)>(
                               [this](const std::string& text) { device_->trace().note(text); })
                         : nullptr,
        .scannedAtStart = true,
    });
    relay_.attach(window_.get());
    return *window_;
}

void DesktopSession::ListenForCommands() {
    // vantorctl hands its commands to this program while it holds the folder.
    commandHost_ = std::make_unique<DesktopCommandHost>(DesktopCommandHost::Parts{
        .model = model_,
        .macros = macros_,
        .language = language_,
        .font = ui_.font,
        .steps = steps_,
        .folders = folders_,
        .openWindows = openWindows_,
        .window = [this] { return window_.get(); },
        .save =
            [this](std::vector<FileText> files, std::function<void(bool)> written) {
                saver_->save(std::move(files), std::move(written));
            },
    });
    commandServer_ = std::make_unique<CommandServer>(
        [this](const ctl::HostedRequest& request, CommandServer::Saved saved) {
            return commandHost_->Run(request, std::move(saved));
        },
        [this] { return commandHost_->Ready(); });
    const std::filesystem::path socket = ctl::commandSocketPath(folders_.userDataFolder);
    if (!commandServer_->listen(QString::fromStdString(socket.string())))
        std::fprintf(stderr, "vantor: %s; vantorctl will wait for this program instead\n",
                     commandServer_->error().toLocal8Bit().constData());
}

void DesktopSession::ConnectRequests() {
    // A second start, the tray's show command and its double click all ask
    // the window to show itself; the exit command closes every window.
    instance_.setShowRequestHandler([this] { AskWindowToShow(); });

    WatchFirstPaint(window_.get(), [this] { MakeTray(); });
    trayTimer_.setSingleShot(true);
    QObject::connect(&trayTimer_, &QTimer::timeout, [this] { MakeTray(); });
    trayTimer_.start(kTrayLatestMs);

    // The session's end (or Ctrl+C) ends the program as its exit command does.
    termination_ = std::make_unique<TerminationSignals>([this] {
        if (window_)
            window_->EndProgram();
    });
}

void DesktopSession::AskWindowToShow() {
    if (window_)
        window_->PostMessage(mainwnd::msg::kShowYourself);
}

void DesktopSession::MakeTray() {
    if (tray_)
        return;
    trayTimer_.stop();
    tray_ = std::make_unique<TrayIcon>(applicationIcon(ui_.resources), language_);
    if (demo_)
        demo_->addTrayEntries(*tray_, language_);
    // The tray's show command and its double click ask what a second start
    // asks; its exit command closes every window.
    tray_->setShowHandler([this] { AskWindowToShow(); });
    tray_->setExitHandler([this] {
        if (window_)
            window_->ExitProgram();
    });
    tray_->setBattery(battery_.online, battery_.level, battery_.chargeState);
    if (NotificationArea())
        tray_->show();
}

bool DesktopSession::NotificationArea() {
    if (!trayAvailable_)
        trayAvailable_ = TrayIcon::available();
    return *trayAvailable_;
}

void DesktopSession::ReportBenchmarks() {
    if (!BenchReportEnabled())
        return;
    ReportFirstPaint(window_.get());
    ReportInputPresses(qApp);
    ReportUiStalls(qApp);
    // The idle figure wants the window closed as a user leaves it; where no
    // pointer can reach it (the kernel lane), the program clicks it itself.
    if (BenchCloseAfterFirstPaint())
        WatchFirstPaint(window_.get(), [this] {
            if (!window_)
                return;
            window_->SendMessage(mainwnd::id::kClose, mainwnd::id::kClose, ev::kClicked);
            ReportBenchEvent("closed");
        });
}

void DesktopSession::TellStartNotices() {
    // The window stays hidden until the mouse answers or the user opens it
    // from the tray, and hiding it would take a notice shown earlier with it.
    // The check runs only while the window is shown.
    if (startNotices_.empty())
        return;
    QStringList lines;
    for (const std::string& notice : startNotices_)
        lines << QString::fromStdString(notice);
    QObject::connect(
        &noticeTimer_, &QTimer::timeout, [this, text = lines.join(QStringLiteral("\n\n"))] {
            if (!window_ || !window_->isVisible() || window_->isMinimized() ||
                !window_->Monitor().showPermitted())
                return;
            noticeTimer_.stop();
            noticeWhileShown_.reset();
            window_->ShowNoticeModeless(window_->Text(mainwnd::text::kNoticeTitle), text);
        });
    noticeWhileShown_ =
        std::make_unique<RunWhileShown>(window_.get(), &noticeTimer_, kNoticeCheckMs);
}

void DesktopSession::End() {
    // The window saved what was pending; the writer sends what is queued,
    // the readers stop, then the saver writes what it holds.
    relay_.detach();
    if (demo_)
        demo_->close();
    commandServer_->Close();
    trayTimer_.stop();
    if (tray_)
        tray_->hide();
    window_.reset();
    device_->stop();
    saver_->drain();
}

}  // namespace vantor
