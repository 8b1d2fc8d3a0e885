// The refresh operation: every control shows the current profile again,
// page by page: profiles, buttons, DPI, lighting, then performance and power
// (polling, lift-off, debounce, sleep, pointer).
#include "mainwnd/pages/button_page.h"
#include "mainwnd/pages/dpi_page.h"
#include "mainwnd/pages/lighting_page.h"
#include "mainwnd/pages/performance_page.h"
#include "mainwnd/pages/profile_page.h"
#include "mainwnd/vantor_dlg.h"

namespace vantor {

void CVantorDlg::Refresh() {
    profiles_->Refresh();
    buttons_->Refresh();
    dpi_->Refresh();
    lighting_->Refresh();
    performance_->Refresh();
    UpdateLive();
}

}  // namespace vantor
