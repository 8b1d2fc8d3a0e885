// DesktopCommandHost: runs vantorctl's commands inside the desktop program,
// on the settings the window shows. Each command line works on a copy of
// the program's settings; what it changed is taken back afterwards, sent
// through the window's own apply cycle (its device image, its pending groups)
// and saved through the program's saver, and the window is refreshed. All on
// the user-interface thread, which never waits for the mouse or the disk:
// the window's writer and the saver do that.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_folders.h"
#include "device/macro_download.h"
#include "model/text_file_update.h"
#include "tools/vantorctl/command_channel.h"
#include "tools/vantorctl/command_host.h"

namespace vantor {

class CVantorDlg;
class OpenWindowList;
struct UiFont;

class DesktopCommandHost : public ctl::CommandHost {
public:
    struct Parts {
        SettingsModel& model;
        MacroLibrary& macros;
        DeviceMacroList& deviceMacros;
        const LanguageTable& language;
        const UiFont& font;
        const DpiStepTable& steps;
        AppFolders folders;
        std::filesystem::path macroFile;
        OpenWindowList& openWindows;
        std::function<CVantorDlg*()> window;  // null once the window has gone
        std::function<void(std::vector<FileText>)> save;
    };

    explicit DesktopCommandHost(Parts parts);

    // One vantorctl command line, as vantorctl would have run it. Refused,
    // changing nothing, while a dialog is open.
    ctl::HostedReply Run(const ctl::HostedRequest& request);
    // False while the only dialogs open are progress bars: they close by
    // themselves once the write has ended, so a command waits for them
    // instead of being refused.
    bool Ready() const;

    // ctl::CommandHost
    ctl::SettingsSession& settings() override { return *session_; }
    void send(const PendingWrites& pending) override;
    void settingsChanged() override { settingsChanged_ = true; }
    void macrosChanged() override { macrosChanged_ = true; }
    std::string name() const override;

private:
    Parts parts_;
    std::unique_ptr<ctl::SettingsSession> session_;  // while a command line runs
    PendingWrites pending_{};
    bool settingsChanged_ = false;
    bool macrosChanged_ = false;
};

}  // namespace vantor
