#include "platform/system_mouse_settings.h"

#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

namespace vantor {

namespace {

struct DesktopCommand {
    const char* desktop;  // as $XDG_CURRENT_DESKTOP names it, upper case
    QStringList command;
};

const std::vector<DesktopCommand>& KnownCommands() {
    static const std::vector<DesktopCommand> commands = {
        {"GNOME", {QStringLiteral("gnome-control-center"), QStringLiteral("mouse")}},
        {"KDE", {QStringLiteral("systemsettings"), QStringLiteral("kcm_mouse")}},
        {"XFCE", {QStringLiteral("xfce4-mouse-settings")}},
        {"X-CINNAMON", {QStringLiteral("cinnamon-settings"), QStringLiteral("mouse")}},
        {"MATE", {QStringLiteral("mate-mouse-properties")}},
        {"LXQT", {QStringLiteral("lxqt-config-input")}},
        {"BUDGIE", {QStringLiteral("gnome-control-center"), QStringLiteral("mouse")}},
        {"UNITY", {QStringLiteral("gnome-control-center"), QStringLiteral("mouse")}},
    };
    return commands;
}

}  // namespace

std::vector<QStringList> MouseSettingsCommands(const QString& desktops) {
    std::vector<QStringList> ordered;
    auto add = [&](const QStringList& command) {
        if (std::find(ordered.begin(), ordered.end(), command) == ordered.end())
            ordered.push_back(command);
    };
    for (const QString& name : desktops.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        for (const DesktopCommand& known : KnownCommands())
            if (name.trimmed().toUpper() == QLatin1String(known.desktop))
                add(known.command);
    }
    for (const DesktopCommand& known : KnownCommands())
        add(known.command);
    return ordered;
}

bool OpenSystemMouseSettings() {
    const QString desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    for (const QStringList& command : MouseSettingsCommands(desktops)) {
        const QString program = QStandardPaths::findExecutable(command.front());
        if (program.isEmpty())
            continue;
        if (QProcess::startDetached(program, command.mid(1)))
            return true;
    }
    return false;
}

}  // namespace vantor
