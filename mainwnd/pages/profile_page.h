// The profiles page: the profile tabs and selector, and button 3502 that
// opens the list of the shown profiles. A left click on an entry switches to
// it (or adds a profile), a right click opens the slot menu of import,
// export, rename and remove. The menu's choice runs from timer 60, after the
// popups have gone, because it opens modal dialogs. Every rule is the one
// vantorctl calls; names and the shown set are saved at once.
#pragma once

#include <array>

#include "mainwnd/pages/page_host.h"

namespace vantor::mainwnd {

class ProfilePage {
public:
    explicit ProfilePage(PageHost& host);

    void Refresh();

    // The shown profiles in list order, as last shown.
    struct ShownSlotList {
        int count = 0;
        std::array<int, kProfileCount> profiles{};
    };
    const ShownSlotList& ShownSlots() const { return shownSlots_; }

private:
    void RouteList();
    void OnListButton(LParam action);
    void OpenList();
    void OnListChoice(WParam action, int entry);
    void OpenSlotMenu(int entry, int profile);
    void ClosePopups();
    bool AnyPopupOpen() const;
    void DeferSlotAction(int code, int profile);
    void RunSlotAction();
    void ImportProfile(int profile);
    void ExportProfile(int profile);
    void RenameProfile(int profile);
    void AddProfile();
    bool ShownNow(int profile) const;

    PageHost& host_;
    ShownSlotList shownSlots_;
    bool popupOpenOverListButton_ = false;  // a click there only closes that popup
    int slotAction_ = -1;                   // the deferred slot action, -1 none
    int slotProfile_ = 0;
};

}  // namespace vantor::mainwnd
