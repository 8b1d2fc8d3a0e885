// DesktopCommandHost: runs vantorctl's commands inside the desktop program,
// on the settings the window shows. Each command line works on a copy of
// the program's settings; what it changed is taken back afterwards, sent
// through the window's own apply cycle (its device image, its pending groups)
// and saved through the program's saver, and the window is refreshed. All on
// the user-interface thread, which never waits for the mouse or the disk:
// the window's writer and the saver do that.
//
// A command line comes with the time by which vantorctl wants it applied;
// after that vantorctl has told its user that nothing was changed, so the
// change is dropped unapplied.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_folders.h"
#include "cli/command_channel.h"
#include "cli/command_host.h"
#include "device/macro_download.h"
#include "macro/macro_shelf.h"
#include "model/text_file_update.h"

namespace vantor {

class CVantorDlg;
class OpenWindowList;
struct UiFont;

class DesktopCommandHost : public ctl::CommandHost {
public:
    struct Parts {
        SettingsModel& model;
        MacroShelf& macros;  // the library, its file and the device macro list
        const LanguageTable& language;
        const UiFont& font;
        const DpiStepTable& steps;
        AppFolders folders;
        OpenWindowList& openWindows;
        std::function<CVantorDlg*()> window;  // null once the window has gone
        // Queues files for the saver; the callback says (on any thread)
        // whether all were written.
        std::function<void(std::vector<FileText>, std::function<void(bool)>)> save;
    };

    // Told once what the command changed is on disk: empty when all of it
    // is, else what could not be saved. Called on any thread, possibly
    // before Run returns.
    using Saved = std::function<void(std::string problem)>;

    explicit DesktopCommandHost(Parts parts);

    // One vantorctl command line, as vantorctl would have run it, unless its
    // time has passed before it could be applied. Refused, changing nothing,
    // while a dialog is open.
    ctl::HostedReply Run(const ctl::HostedRequest& request, Saved saved);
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
    // Run without the final word on saving when nothing was queued: then
    // `saved` is still set.
    ctl::HostedReply RunInTime(const ctl::HostedRequest& request, Saved& saved);

    Parts parts_;
    std::unique_ptr<ctl::SettingsSession> session_;  // while a command line runs
    PendingWrites pending_{};
    bool settingsChanged_ = false;
    bool macrosChanged_ = false;
};

}  // namespace vantor
