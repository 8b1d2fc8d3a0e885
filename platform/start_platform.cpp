/*
 * Gathers the session's display facts and picks the Qt platform before the application object
 * exists. ReadDisplayEnvironment collects QT_QPA_PLATFORM, WAYLAND_DISPLAY, DISPLAY and whether a
 * Wayland socket is really there, then scans the folders Qt's loader searches for platform-plugin
 * keys. QtPlatformStart hands those facts to choosePlatform, prints its notes, and sets
 * QT_QPA_PLATFORM to the chosen platform. Started() must follow the QApplication's construction:
 * it puts back the user's own value.
 */
#include "platform/start_platform.h"

#include <sys/stat.h>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace vantor {
namespace {

// An unset variable and an empty one both give "", so the constructor checks getenv directly to
// tell them apart.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// stat follows symlinks, so a link to a socket counts. A missing path or any other file type gives
// false.
bool IsSocket(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// What libwayland connects to: WAYLAND_SOCKET (a socket handed over), else
// WAYLAND_DISPLAY (default wayland-0), a path or a name in XDG_RUNTIME_DIR.
bool WaylandReachable() {
    if (!Env("WAYLAND_SOCKET").empty())
        return true;
    std::string name = Env("WAYLAND_DISPLAY");
    if (name.empty())
        name = "wayland-0";
    // An absolute name is checked as it stands; otherwise it is joined to XDG_RUNTIME_DIR, e.g.
    // "wayland-1" with /run/user/1000 checks /run/user/1000/wayland-1. With no runtime folder,
    // nothing is reachable.
    if (name.front() == '/')
        return IsSocket(name);
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    return !runtime.empty() && IsSocket(runtime + "/" + name);
}

// The platform-plugin keys of the plugins in one folder, read from their
// metadata without loading them.
void AddPluginKeys(const QString& folder, std::set<std::string>& keys) {
    // Only plugins declaring exactly this interface id are platform plugins; any other plugin in
    // the folder is skipped.
    static const QString kPlatformIid =
        QStringLiteral("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3");
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
        // A file that is not a plugin gives empty metadata, so its IID is "" and it is skipped.
        const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData();
        if (meta.value(QStringLiteral("IID")).toString() != kPlatformIid)
            continue;
        const QJsonArray names = meta.value(QStringLiteral("MetaData"))
                                     .toObject()
                                     .value(QStringLiteral("Keys"))
                                     .toArray();
        // Keys are lower-cased, so "XCB" and "xcb" become one entry; the set also merges
        // duplicates found in several folders.
        for (const auto& name : names)
            keys.insert(name.toString().toLower().toStdString());
    }
}

QString ProgramFolder() {
    std::error_code error;
    // Without a readable /proc/self/exe the folder is empty, and the loop below skips it.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? QString() : QString::fromStdString(exe.parent_path().string());
}

}  // namespace

DisplayEnvironment ReadDisplayEnvironment() {
    DisplayEnvironment env;
    env.requested = Env("QT_QPA_PLATFORM");
    env.waylandDisplay = Env("WAYLAND_DISPLAY");
    env.x11Display = Env("DISPLAY");
    env.waylandReachable = WaylandReachable();
    // The folders Qt's platform loader searches: the extra platform path,
    // then the plugin folders of its library paths.
    if (const QString extra = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !extra.isEmpty())
        AddPluginKeys(extra, env.plugins);
    QStringList pluginFolders =
        qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    // Qt's own plugin folder and the program's folder follow the QT_PLUGIN_PATH entries, and
    // "/platforms" is appended to each.
    pluginFolders << QLibraryInfo::path(QLibraryInfo::PluginsPath) << ProgramFolder();
    for (const QString& folder : pluginFolders)
        if (!folder.isEmpty())
            AddPluginKeys(folder + QStringLiteral("/platforms"), env.plugins);
    return env;
}

QtPlatformStart::QtPlatformStart(const char* program, const std::string& lastResort)
    : QtPlatformStart(program, ReadDisplayEnvironment(), lastResort) {}

QtPlatformStart::QtPlatformStart(const char* program, const DisplayEnvironment& environment,
                                 const std::string& lastResort)
    : choice_(choosePlatform(environment, lastResort)) {
    // Kept apart from request_ so Started() can restore a variable that was set but empty, rather
    // than removing it.
    hadRequest_ = std::getenv("QT_QPA_PLATFORM") != nullptr;
    request_ = Env("QT_QPA_PLATFORM");
    for (const std::string& note : choice_.notes)
        std::fprintf(stderr, "%s: %s\n", program, note.c_str());
    // With no platform, the user's value is left untouched; the caller then ends the program
    // instead of letting Qt abort.
    if (CanStart())
        ::setenv("QT_QPA_PLATFORM", choice_.platform.c_str(), 1);
}

// Qt reads QT_QPA_PLATFORM when the application object is built, so restoring it any earlier would
// undo the choice.
void QtPlatformStart::Started() {
    if (hadRequest_)
        ::setenv("QT_QPA_PLATFORM", request_.c_str(), 1);
    else
        ::unsetenv("QT_QPA_PLATFORM");
}

// platformName reports what Qt actually started, which only means something once the
// QGuiApplication exists.
std::string QtPlatformStart::TraceLine() const {
    return "# platform: " + QGuiApplication::platformName().toStdString() +
           " (chosen: " + choice_.platform + ")";
}

}  // namespace vantor
