// vantor-bench-floor: the least a Qt program can do for the window benchmark,
// a bare window of the main window's size, optionally with a tray icon. The
// benchmark starts it the same way as the program and reports both side by
// side; the end-to-end tests use it to check the harness and the tray.
//
// Standard output says what happened, one line per event:
//     tray-available yes|no     (with --tray, at start)
//     tray-shown                (with --tray, once the icon is shown)
//     tray-activated KIND       double-click, trigger, context or middle
//     menu ENTRY                an entry of the tray menu was chosen
//     closed                    the window was closed (and is hidden)
//     key NAME                  a key was pressed in the window (Qt's key name)
// With VANTOR_BENCH_REPORT set, standard error has the benchmark timestamps
// (platform/bench_report.h).
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QWidget>
#include <cstdio>

#include "platform/bench_report.h"

namespace {

void Say(const char* format, const char* value = "") {
    std::printf(format, value);
    std::printf("\n");
    std::fflush(stdout);
}

// The main window's layout size at scale 1, filled with one colour.
class FloorWindow : public QWidget {
public:
    FloorWindow() {
        setWindowTitle(QStringLiteral("vantor-bench-floor"));
        setFixedSize(1127, 740);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(15, 15, 15)); }
    void keyPressEvent(QKeyEvent* event) override {
        Say("key %s", QKeySequence(event->key()).toString().toUtf8().constData());
    }
    void closeEvent(QCloseEvent* event) override {
        // Closing hides the window; the tray menu's "Exit" ends the program.
        event->accept();
        Say("closed");
    }
};

const char* ActivationName(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::DoubleClick:
            return "double-click";
        case QSystemTrayIcon::Trigger:
            return "trigger";
        case QSystemTrayIcon::Context:
            return "context";
        case QSystemTrayIcon::MiddleClick:
            return "middle";
        default:
            return "unknown";
    }
}

QIcon FloorIcon() {
    QPixmap pixmap(22, 22);
    pixmap.fill(QColor(200, 40, 40));
    return QIcon(pixmap);
}

}  // namespace

int main(int argc, char** argv) {
    vantor::ReportBenchEvent("start-main");
    QApplication app(argc, argv);
    vantor::ReportBenchEvent("start-run");
    const QStringList args = QCoreApplication::arguments();
    if (args.contains(QStringLiteral("--help"))) {
        std::printf("usage: vantor-bench-floor [--tray]\n");
        return 0;
    }
    const bool withTray = args.contains(QStringLiteral("--tray"));
    vantor::ReportInputPresses(&app);
    vantor::ReportUiStalls(&app);

    FloorWindow window;
    vantor::ReportFirstPaint(&window);

    QMenu menu;
    QSystemTrayIcon tray;
    if (withTray) {
        QApplication::setQuitOnLastWindowClosed(false);
        const bool available = QSystemTrayIcon::isSystemTrayAvailable();
        Say("tray-available %s", available ? "yes" : "no");
        QObject::connect(menu.addAction(QStringLiteral("Show")), &QAction::triggered, [&] {
            Say("menu %s", "Show");
            window.show();
            window.raise();
        });
        QObject::connect(menu.addAction(QStringLiteral("Exit")), &QAction::triggered, [&] {
            Say("menu %s", "Exit");
            QApplication::quit();
        });
        tray.setIcon(FloorIcon());
        tray.setToolTip(QStringLiteral("vantor-bench-floor"));
        tray.setContextMenu(&menu);
        QObject::connect(&tray, &QSystemTrayIcon::activated,
                         [](QSystemTrayIcon::ActivationReason reason) {
                             Say("tray-activated %s", ActivationName(reason));
                         });
        tray.show();
        Say("tray-shown");
    }
    window.show();
    return app.exec();
}
