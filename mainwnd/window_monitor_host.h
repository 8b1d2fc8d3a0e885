// WindowMonitorHost: the main window as the connection monitor sees it. The
// monitor's numbered timers are the window's, its notices the window's
// notices, its battery view the gauge, percentage and legend of the left
// column.
#pragma once

#include "session/monitor/monitor_host.h"

namespace vantor {
class CVantorDlg;
}

namespace vantor::mainwnd {

class WindowMonitorHost final : public MonitorHost {
public:
    explicit WindowMonitorHost(CVantorDlg& window) : window_(window) {}

    void postToUi(std::function<void()> task) override;
    void startTimer(int id, int ms) override;
    void stopTimer(int id) override;

    void showWindow() override;
    void minimiseWindow() override;
    void hideWindow() override;
    void closeAuxiliaryWindows() override;
    void quit() override;
    void refreshControls() override;

    void showNotice(int titleEntry, int textEntry) override;
    void showAccessProblem(const std::string& path, const std::string& ruleName) override;
    void showBattery(const BatteryView& view) override;
    void sensorChanged(int stepCount, bool liftOffPanelAvailable) override;

    void showDisplay(const DisplayTexts& texts) override;
    void destroyDisplay() override;

    void scheduleWrite(const PendingWrites& groups, bool quiet) override;
    void resumeWrites() override;
    void scheduleSave() override;
    void saveConfiguration() override;
    void saveAllProfiles() override;

private:
    CVantorDlg& window_;
};

}  // namespace vantor::mainwnd
