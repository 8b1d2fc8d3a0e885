// Opens the desktop's own mouse settings: the program findMouseSettingsCommand
// picks for XDG_CURRENT_DESKTOP and PATH, started detached so it outlives a
// closed window and never blocks the user-interface thread.
#pragma once

#include <QString>
#include <QStringList>

namespace vantor {

// What happened, for the notice the window shows when nothing was opened.
struct MouseSettingsLaunch {
    bool started = false;
    QString program;        // the program started, or the one that failed to start
    QStringList lookedFor;  // nothing was installed: the programs looked for, in order

    explicit operator bool() const { return started; }
};

MouseSettingsLaunch OpenSystemMouseSettings();

}  // namespace vantor
