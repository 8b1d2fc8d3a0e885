#include "desktop/desktop_command_host.h"

#include <unistd.h>

#include "cli/commands.h"
#include "cli/ctl_error.h"
#include "dialogs/progress_bar_dlg.h"
#include "macro/macro_library_file.h"
#include "mainwnd/vantor_dlg.h"
#include "model/settings_model.h"
#include "ui/open_window_list.h"

namespace vantor {

DesktopCommandHost::DesktopCommandHost(Parts parts) : parts_(std::move(parts)) {}

std::string DesktopCommandHost::name() const {
    return "vantor (process " + std::to_string(::getpid()) + ")";
}

void DesktopCommandHost::send(const PendingWrites& pending) {
    pending_ |= pending;
}

bool DesktopCommandHost::Ready() const {
    const OpenWindowList& open = parts_.openWindows;
    if (open.count() == 0)
        return true;
    for (int i = 0; i < open.count(); ++i)
        if (dynamic_cast<const CProgressBarDlg*>(open.at(i)) == nullptr)
            return true;  // Run refuses: the user has a dialog to answer
    return false;
}

namespace {

// vantorctl has given up on the command by now and said nothing changed.
bool TooLate(const ctl::HostedRequest& request) {
    return ctl::monotonicMs() >= request.applyBy;
}

ctl::HostedReply TooLateReply(const std::string& host) {
    return {ctl::kExitFailure,
            {},
            "vantorctl: " + host +
                " took the command after vantorctl stopped waiting; nothing was changed\n"};
}

}  // namespace

ctl::HostedReply DesktopCommandHost::Run(const ctl::HostedRequest& request, Saved saved) {
    ctl::HostedReply reply = RunInTime(request, saved);
    if (saved)
        saved({});  // nothing to write
    return reply;
}

ctl::HostedReply DesktopCommandHost::RunInTime(const ctl::HostedRequest& request, Saved& saved) {
    if (TooLate(request))
        return TooLateReply(name());
    CVantorDlg* window = parts_.window();
    if (window == nullptr)
        return {ctl::kExitFailure, {}, "vantorctl: " + name() + " is ending; try again\n"};
    // A dialog works on what it was opened with (the macro manager on its own
    // copy of the library) and would write over the command's change.
    if (parts_.openWindows.count() > 0)
        return {ctl::kExitFailure,
                {},
                "vantorctl: " + name() +
                    " has a dialog open; nothing was changed: close it and try again\n"};

    session_ = std::make_unique<ctl::SettingsSession>();
    session_->folders = parts_.folders;
    session_->language = parts_.language;
    session_->font = parts_.font;
    session_->macros = parts_.macros;
    session_->model = parts_.model;
    session_->steps = parts_.steps;
    pending_ = {};
    settingsChanged_ = false;
    macrosChanged_ = false;

    ctl::HostedReply reply = ctl::runHosted(request, *this);
    // The last look at the clock: from here to the answer nothing waits.
    if (TooLate(request)) {
        session_.reset();
        return TooLateReply(name());
    }

    std::vector<FileText> files;
    if (macrosChanged_) {
        // The shelf brings the mouse's macro list into step with the library.
        parts_.macros = std::move(session_->macros);
        files.push_back(
            FileText{parts_.macros.file(), formatMacroLibrary(parts_.macros.library())});
    }
    if (settingsChanged_) {
        parts_.model = std::move(session_->model);
        for (FileText& file : settingsTexts(parts_.model))
            files.push_back(std::move(file));
    }
    session_.reset();
    if (!files.empty()) {
        // The answer that the change is done waits for the saver.
        const std::string folder = parts_.folders.userDataFolder.string();
        parts_.save(std::move(files), [saved = std::move(saved), folder](bool allWritten) {
            if (saved)
                saved(allWritten ? std::string()
                                 : "the change is applied but could not be saved in " + folder +
                                       "; the program keeps trying");
        });
        saved = {};
    }
    // The window's own apply cycle sends what the command changed, from its
    // device image, as a click on its controls would.
    if (pending_.any())
        window->ScheduleWrite(pending_);
    if (macrosChanged_ || settingsChanged_)
        window->Refresh();
    return reply;
}

}  // namespace vantor
