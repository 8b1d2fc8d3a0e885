// Opening the desktop's own mouse settings (pointer speed, double-click
// speed, scrolling), which the program does not change itself.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace vantor {

// The commands (program and arguments) that open the mouse settings, the
// current desktop's first; `desktops` is $XDG_CURRENT_DESKTOP (names joined
// by ':'). The others follow, for a desktop that names itself unusually.
std::vector<QStringList> MouseSettingsCommands(const QString& desktops);

// Starts the first of those commands whose program is installed, detached.
// False when none is.
bool OpenSystemMouseSettings();

}  // namespace vantor
