/*
 * Builds the notification-area icon with a two-command menu, routes menu picks and icon clicks to
 * the caller's show and exit handlers, and rebuilds the tooltip from each battery report. The
 * object owns both the menu and the QSystemTrayIcon; the icon only points at the menu. setBattery
 * calls notify, which records each notice before handing it to the desktop. A one-shot flag limits
 * the low-battery warning to one per fall. Extra items go through extraSeparator, so the caller's
 * entries and submenus sit below a single separator.
 */
#include "platform/tray_icon.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "platform/resource_icon.h"

namespace vantor {

namespace {

constexpr int kApplicationIconResource = 128;
constexpr char kToolTip[] = "Gaming Mouse";

// Language entries of the battery line and the low-battery notice.
constexpr int kTextShow = 1;
constexpr int kTextExit = 2;
constexpr int kTextBattery = 480;
constexpr int kTextCharging = 481;
constexpr int kTextCharged = 482;
constexpr int kTextLowTitle = 483;
constexpr int kTextLowMessage = 484;

constexpr int kNoticeMs = 10000;

}  // namespace

QIcon applicationIcon(const ResourceFolders& resources) {
    // The {1, 2} list names the scale factors whose pictures make up the icon.
    return ResourceIcon(resources, kApplicationIconResource, {1, 2});
}

TrayIcon::TrayIcon(const QIcon& icon, const LanguageTable& language)
    : language_(language),
      menu_(std::make_unique<QMenu>()),
      icon_(std::make_unique<QSystemTrayIcon>(icon)) {
    // The captions are copied into the actions here, so a later change to the table does not reach
    // the menu.
    auto text = [&](int entry) { return QString::fromStdU16String(language_[entry]); };
    QAction* show = menu_->addAction(text(kTextShow));
    // The command id is stored in the action's data so command() can find the entry later without
    // keeping pointers.
    show->setData(kTrayCommandShow);
    // The handler is read when the action fires, not when it is connected, so setShowHandler may
    // come after construction. An empty handler makes the pick do nothing.
    QObject::connect(show, &QAction::triggered, [this] {
        if (onShow_)
            onShow_();
    });
    menu_->addSeparator();
    QAction* exit = menu_->addAction(text(kTextExit));
    exit->setData(kTrayCommandExit);
    QObject::connect(exit, &QAction::triggered, [this] {
        if (onExit_)
            onExit_();
    });

    // setContextMenu does not take ownership. icon_ is declared after menu_, so it is destroyed
    // first and never points at a freed menu.
    icon_->setContextMenu(menu_.get());
    icon_->setToolTip(QString::fromLatin1(kToolTip));
    // A StatusNotifierItem host (the Wayland desktops, swaybar, KDE) reports
    // a click as Trigger and never a double click, and may have no menu: a
    // click that did nothing would leave a window hidden in the tray for ever.
    QObject::connect(
        icon_.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
            // Context and MiddleClick count as no click and show nothing.
            const bool click =
                reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick;
            if (click && onShow_)
                onShow_();
        });
}

TrayIcon::~TrayIcon() {
    icon_->hide();  // the icon leaves the notification area with the program
}

bool TrayIcon::available() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::show() {
    icon_->show();
}

void TrayIcon::hide() {
    icon_->hide();
}

QString TrayIcon::toolTip() const {
    return icon_->toolTip();
}

// Searches only the top-level actions, not the submenus; an id that no entry carries, such as
// 2077, gives null.
QAction* TrayIcon::command(int id) const {
    for (QAction* action : menu_->actions())
        if (!action->isSeparator() && action->data().toInt() == id)
            return action;
    return nullptr;
}

void TrayIcon::setBattery(bool online, int level, int chargeState) {
    auto text = [&](int entry) { return QString::fromStdU16String(language_[entry]); };
    // The tooltip is rebuilt from the fixed first line on every call, so an offline report drops
    // the battery line left by an earlier one.
    QString tip = QString::fromLatin1(kToolTip);
    if (online) {
        // Example: level 76 with chargeState 1 gives the second line "Battery 76%, charging". A
        // chargeState other than 1 or 2 adds nothing after the percentage.
        tip += QStringLiteral("\n%1 %2%").arg(text(kTextBattery)).arg(level);
        if (chargeState == 1)
            tip += QStringLiteral(", ") + text(kTextCharging);
        else if (chargeState == 2)
            tip += QStringLiteral(", ") + text(kTextCharged);
    }
    icon_->setToolTip(tip);
    if (!online)
        return;

    // Once per fall below the mark; charging is no reason to warn.
    if (level >= kLowBatteryPercent) {
        // A level at or above the mark re-arms the warning. For example, 20 re-arms, while 19 on
        // battery power warns once.
        lowBatteryArmed_ = true;
    } else if (chargeState == 0 && lowBatteryArmed_) {
        // The flag is cleared before notifying, so further reports below the mark stay silent
        // until a report of 20 or more arrives; offline reports return early and change nothing.
        lowBatteryArmed_ = false;
        // The message is entry 484 followed by the level, e.g. "Charge it: 19%" with the test's
        // table.
        notify(text(kTextLowTitle), text(kTextLowMessage) + QStringLiteral("%1%").arg(level));
    }
}

void TrayIcon::notify(const QString& title, const QString& text) {
    // The notice is recorded before showMessage, so shownNotices lists it even where the desktop
    // displays nothing; kNoticeMs asks for ten seconds on screen.
    notices_.push_back(title + QLatin1Char('\n') + text);
    icon_->showMessage(title, text, QSystemTrayIcon::Warning, kNoticeMs);
}

void TrayIcon::extraSeparator() {
    // The separator is added only before the first extra item, so any number of entries and
    // submenus share one.
    if (!extrasStarted_) {
        menu_->addSeparator();
        extrasStarted_ = true;
    }
}

QAction* TrayIcon::addExtraEntry(const QString& text, std::function<void()> handler) {
    extraSeparator();
    QAction* action = menu_->addAction(text);
    // The handler is moved into the lambda; a null handler makes the entry a no-op when triggered.
    QObject::connect(action, &QAction::triggered, [handler = std::move(handler)] {
        if (handler)
            handler();
    });
    return action;
}

QMenu* TrayIcon::addExtraMenu(const QString& title) {
    extraSeparator();
    return menu_->addMenu(title);
}

}  // namespace vantor
