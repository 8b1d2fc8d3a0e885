// TrayIcon: the program's icon in the desktop's notification area.
//
// The tooltip is "Gaming Mouse", with a second line for the battery while the
// mouse answers ("Battery 76%", ", charging", ", charged"). The menu holds
// command 2075 (language entry 1, show the window), a separator and command
// 2076 (entry 2, exit); a caller may add entries below them (the demo's). A
// click or double click on the icon is the show command. When the battery falls below 20 % on
// battery power the desktop shows one notice; the next one comes only after
// the level has been at 20 % or more again.
//
// Where the desktop has no notification area (available() is false) the icon
// is never seen: the caller then minimises the window on close instead of
// hiding it, so the user keeps a way back.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/language_table.h"
#include "platform/image_load.h"

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace vantor {

inline constexpr int kTrayCommandShow = 2075;
inline constexpr int kTrayCommandExit = 2076;
inline constexpr int kLowBatteryPercent = 20;

// The application icon (resource 128) at 1x and 2x, for the tray, decoded
// only when the desktop asks for it. Empty when the picture is missing.
QIcon applicationIcon(const ResourceFolders& resources);

class TrayIcon {
public:
    TrayIcon(const QIcon& icon, const LanguageTable& language);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Whether the desktop shows notification-area icons right now.
    static bool available();

    void setShowHandler(std::function<void()> handler) { onShow_ = std::move(handler); }
    void setExitHandler(std::function<void()> handler) { onExit_ = std::move(handler); }

    void show();
    void hide();

    // The battery as the last status reply gave it; `online` false (no reply
    // yet, or the mouse asleep) drops the battery line and warns of nothing.
    // chargeState: 0 on battery, 1 charging, 2 charged.
    void setBattery(bool online, int level, int chargeState);

    // A further entry below the standard ones (after one separator), or a
    // submenu of them.
    QAction* addExtraEntry(const QString& text, std::function<void()> handler);
    QMenu* addExtraMenu(const QString& title);

    QString toolTip() const;
    QMenu* menu() const { return menu_.get(); }
    // The entry of a command (2075, 2076), or null.
    QAction* command(int id) const;
    // Every desktop notice shown so far, as "title\ntext".
    const QStringList& shownNotices() const { return notices_; }
    QSystemTrayIcon* systemIcon() const { return icon_.get(); }

private:
    void extraSeparator();
    void notify(const QString& title, const QString& text);

    const LanguageTable& language_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::function<void()> onShow_;
    std::function<void()> onExit_;
    bool extrasStarted_ = false;
    bool lowBatteryArmed_ = true;
    QStringList notices_;
};

}  // namespace vantor
