// DesktopSession: the services of one run of the desktop program. Each start
// step builds the next few, in the order the program has always started
// them; CVantorApp::Run calls the steps and ends the run where one says so.
//
// The members are declared in that same order, so a run that stops part way
// takes down what it built in reverse. A run that went the whole way ends
// through End(), whose order matters more: the window saves what is pending
// while it still gets device reports, then the frame writer sends what is
// queued, the readers stop, and last the saver writes what it holds.
#pragma once

#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/app_folders.h"
#include "app/folder_lock.h"
#include "app/language_table.h"
#include "demo/demo_hookup.h"
#include "desktop/command_server.h"
#include "desktop/desktop_command_host.h"
#include "desktop/desktop_options.h"
#include "desktop/termination_signals.h"
#include "device/dpi_step_table.h"
#include "device/macro_download.h"
#include "macro/macro_shelf.h"
#include "mainwnd/device_event_relay.h"
#include "model/settings_model.h"
#include "model/settings_saver.h"
#include "platform/font_database_warmup.h"
#include "platform/run_while_shown.h"
#include "platform/single_instance.h"
#include "platform/tray_icon.h"
#include "session/device_session.h"
#include "session/monitor/start_scan.h"
#include "ui/open_window_list.h"
#include "ui/ui_state.h"

namespace vantor {

class CVantorDlg;

class DesktopSession {
public:
    explicit DesktopSession(const DesktopOptions& options);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // One copy per user and display. False when another copy runs: it was
    // asked to show itself, and this one ends. May run before Qt's
    // application object exists; ServeInstance then takes the show requests.
    bool ClaimInstance();
    void ServeInstance();
    // The program's folders (the demo's settings folder of its own); false,
    // said on standard error, when they cannot be used.
    bool FindFolders();
    // LoadLanguage, LoadSettings and, when the settings can be used,
    // OpenDevice and StartScanning, on a thread of their own ("start-load")
    // while Qt's application object is made, so the mouse's start-up query
    // is out before the window is built. The thread reads no environment
    // variable and no locale, which Qt's start changes.
    void BeginLoading();
    // User-interface thread, with Qt's application object: waits for that
    // thread, then UseScreenScale. False when the settings cannot be used
    // (TellRefusal has said why).
    bool FinishLoading();
    // Qt's font configuration, read on a thread of its own from now on.
    void WarmUpFonts();
    // The language table and its font (sized for scale 1 until UseScreenScale).
    void LoadLanguage();
    // The layout scale of the primary screen, and the font sized for it.
    void UseScreenScale();
    // The settings folder, held for the whole run, the macro library, the
    // configuration with the five profiles and the sensor's DPI steps. False
    // when the folder is held by another program or cannot be read: said on
    // standard error, nothing changed; TellRefusal says it in a notice.
    bool LoadSettings();
    void TellRefusal();
    // The device session: the real mouse or, with --demo, the virtual one.
    void OpenDevice();
    // The device image seeded from the current profile, arrivals and removals
    // watched, and the start-up scan and status query begun on a thread of
    // their own; the window takes their results when it is up.
    void StartScanning();
    // The saver thread.
    void StartSaver();
    // With the virtual mouse: --demo-control's channel (the tray's demo menu
    // comes with the tray); false, said on standard error, when that cannot
    // listen.
    bool StartDemo();
    // The main window over the services, attached to the device reports.
    CVantorDlg& CreateMainWindow();
    // vantorctl's command channel; without it vantorctl waits for the folder.
    void ListenForCommands();
    // A second start and the session's end reach the window; the tray icon
    // comes once the window has shown its first frame (kTrayLatestMs at the
    // latest: a window waiting for the mouse shows none), so its making and
    // docking do not delay that frame.
    void ConnectRequests();
    // The window benchmark's timestamps, when the environment asks for them.
    void ReportBenchmarks();
    // Damage replaced by defaults at load is told once the window is shown.
    void TellStartNotices();
    // The end of a run that reached the event loop.
    void End();

    CVantorDlg* Window() const { return window_.get(); }
    DeviceSession& Device() { return *device_; }
    // Null until the tray icon is made.
    TrayIcon* Tray() const { return tray_.get(); }

    static constexpr int kTrayLatestMs = 250;

private:
    const DesktopOptions options_;
    // The system's font configuration, read on a thread of its own while the
    // start does other work; waited for before the main window is made.
    std::unique_ptr<FontDatabaseWarmup> fonts_;
    SingleInstance instance_;
    AppFolders folders_;
    UiState ui_;
    LanguageTable language_;
    bool languageLoaded_ = false;
    std::string refusal_;  // why the settings cannot be used
    // This program owns the settings folder while it runs; vantorctl hands
    // its commands to it instead of writing beside it.
    FolderLock folderLock_;
    MacroShelf macros_;
    SettingsModel model_;
    std::vector<std::string> startNotices_;
    DpiStepTable steps_;
    // The device threads report to the window through the relay.
    DeviceEventRelay relay_;
    std::unique_ptr<DeviceSession> device_;
    std::unique_ptr<StartScan> startScan_;
    std::unique_ptr<SettingsSaver> saver_;
    // A second start, the tray's show command and its double click all ask
    // the window to show itself.
    void AskWindowToShow();
    // The settings cannot be used: said on standard error now, in a notice
    // by TellRefusal. Returns false.
    bool Refuse(std::string why);
    // The tray icon, its menu and the battery line it shows once made.
    void MakeTray();
    std::unique_ptr<TrayIcon> tray_;
    // Whether the desktop has a notification area, asked the first time it
    // matters (the tray icon, a close, the window hidden while it waits).
    bool NotificationArea();
    std::optional<bool> trayAvailable_;
    QTimer trayTimer_;
    struct Battery {
        bool online = false;
        int level = 0;
        int chargeState = 0;
    } battery_;
    OpenWindowList openWindows_;
    std::unique_ptr<DemoHookup> demo_;
    std::unique_ptr<CVantorDlg> window_;
    std::unique_ptr<DesktopCommandHost> commandHost_;
    std::unique_ptr<CommandServer> commandServer_;
    std::unique_ptr<TerminationSignals> termination_;
    QTimer noticeTimer_;
    std::unique_ptr<RunWhileShown> noticeWhileShown_;
    // BeginLoading's thread; the destructor waits for it.
    std::thread loading_;
    bool loaded_ = false;
};

}  // namespace vantor
