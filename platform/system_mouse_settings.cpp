#include "platform/system_mouse_settings.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

#include "app/language_table.h"
#include "platform/desktop/mouse_settings_command.h"

namespace vantor {

namespace {

QString text(const LanguageTable& language, int entry) {
    return QString::fromStdU16String(language[entry]);
}

}  // namespace

bool openSystemMouseSettings(const LanguageTable& language, QString* whyNot) {
    // Environment values and paths are taken as bytes: a folder name need not
    // be valid in the locale's encoding.
    const std::string desktop = qgetenv("XDG_CURRENT_DESKTOP").toStdString();
    const auto command =
        findMouseSettingsCommand(desktop, searchPath(qgetenv("PATH").toStdString()));
    if (!command) {
        if (whyNot) {
            QStringList names;
            for (const std::string& name : mouseSettingsProgramsFor(desktop))
                names << QString::fromStdString(name);
            *whyNot = text(language, kNoMouseSettingsText) + QLatin1Char(' ') +
                      names.join(QLatin1String(", "));
        }
        return false;
    }
    QStringList arguments;
    for (const std::string& argument : command->arguments)
        arguments << QString::fromStdString(argument);
    const QString program = QFile::decodeName(QByteArray::fromStdString(command->program));
    if (!QProcess::startDetached(program, arguments)) {
        if (whyNot)
            *whyNot = text(language, kMouseSettingsFailedText) + QLatin1Char(' ') + program;
        return false;
    }
    return true;
}

}  // namespace vantor
