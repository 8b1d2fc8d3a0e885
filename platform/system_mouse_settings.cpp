#include "platform/system_mouse_settings.h"

#include <QFile>
#include <QProcess>

#include "platform/launcher/mouse_settings_command.h"

namespace vantor {

MouseSettingsLaunch OpenSystemMouseSettings() {
    // Environment values and paths are taken as bytes: a folder name need not
    // be valid in the locale's encoding.
    const std::string desktop = qgetenv("XDG_CURRENT_DESKTOP").toStdString();
    const auto command =
        findMouseSettingsCommand(desktop, searchPath(qgetenv("PATH").toStdString()));
    MouseSettingsLaunch launch;
    if (!command) {
        for (const std::string& name : mouseSettingsProgramsFor(desktop))
            launch.lookedFor << QString::fromStdString(name);
        return launch;
    }
    QStringList arguments;
    for (const std::string& argument : command->arguments)
        arguments << QString::fromStdString(argument);
    launch.program = QFile::decodeName(QByteArray::fromStdString(command->program));
    launch.started = QProcess::startDetached(launch.program, arguments);
    return launch;
}

}  // namespace vantor
