// The performance and power page: the polling rate, the lift-off distance,
// the sleep time and the lighting while moving, and the debounce and pointer
// controls it shows. Each click runs the setting rule vantorctl runs and
// hands its result to the window.
#pragma once

#include "mainwnd/pages/page_host.h"

namespace vantor::mainwnd {

class PerformancePage {
public:
    explicit PerformancePage(PageHost& host);

    // Shows the current profile's values.
    void Refresh();

private:
    void OnRateClicked();
    void OnLiftOffClicked();
    void OnSleepTimeClicked();
    void OnMovingLightClicked();

    void RefreshPolling();
    void RefreshLiftOffAndDebounce();
    void RefreshPowerAndPointer();

    PageHost& host_;
};

}  // namespace vantor::mainwnd
