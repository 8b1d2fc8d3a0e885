/*
 * Drives the profile list popup, the per-profile slot menu and the profile tabs. A click on the
 * list button opens a list of the shown profiles: a click on a row switches to that profile, and a
 * right click opens the slot menu with import, export, rename and remove. Slot choices and the add
 * entry close every popup and are held in slotAction_ and slotProfile_ until kSlotTimer fires;
 * only then does RunSlotAction open a file or name dialog or run the rule and commit its result.
 * Refresh copies which profiles are shown and their names into the tabs and the selector box.
 */
#include "mainwnd/pages/profile_page.h"

#include <QDir>
#include <algorithm>
#include <utility>

#include "dialogs/profile_name_dlgs.h"
#include "edit/profile_rules.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/skin_name.h"
#include "mainwnd/text_entries.h"
#include "model/text_settings.h"
#include "platform/file_dialog.h"
#include "ui/combo_button.h"
#include "ui/popup_menus.h"
#include "ui/tab_control.h"

namespace vantor::mainwnd {

namespace {

constexpr unsigned kListChoice = 1125;
constexpr unsigned kListDismissed = 1126;
constexpr unsigned kSlotChoice = 1164;
constexpr unsigned kSlotDismissed = 1165;
// A one-shot timer: a deferred action runs 100 ms after the popups have closed.
constexpr int kSlotTimer = 60;
constexpr int kSlotDelayMs = 100;

// Deferred slot actions; the slot menu's entries carry codes 0-3.
enum SlotAction { kImport = 0, kExport = 1, kRename = 2, kRemove = 3, kAdd = 4, kAllShown = 5 };

// The list's entries: 1 the first profile, 2-6 the shown positions, 7 add.
constexpr int kFirstShownEntry = 2;
constexpr int kLastShownEntry = 6;
constexpr int kAddEntry = 7;

constexpr int kListTopAboveButton = 201;  // layout units above the button's bottom
constexpr int kListWidth = 230;
// Row height in layout units, used to put the slot menu beside the row it was opened on.
constexpr int kListRowHeight = 25;
constexpr int kSlotMenuLeft = 225;
constexpr int kSlotMenuWidth = 162;
constexpr int kSlotMenuHeight = 94;

const QString kProfileFilter = QStringLiteral("psf file (*.psf)");

// The profile's name setting as text for tabs, list rows and the selector.
QString NameOf(const ProfileSettings& profile) {
    return QString::fromStdU16String(textValue(profile, TextSetting::ProfileName));
}

// Items and sub-items share the same two images.
void LoadImages(CItemPopup* popup, const QString& normal, const QString& over) {
    popup->LoadItemImages(Skin(normal), Skin(over), Skin(normal), Skin(over));
}

}  // namespace

ProfilePage::ProfilePage(PageHost& host) : host_(host) {
    RouteList();
    host_.RouteTyped<PopupSelection>(
        kSlotChoice, [this](WParam slot, const PopupSelection* chosen) {
            // The menu's first number is its profile's tab id; subtracting id::kFirstProfileSlot
            // recovers the index, and out-of-range or empty choices are dropped.
            const int profile = static_cast<int>(slot) - id::kFirstProfileSlot;
            if (chosen != nullptr && profile >= 0 && profile < kProfileCount)
                DeferSlotAction(chosen->code, profile);
        });
    // Dismissing the slot menu closes the list as well.
    host_.Route(kSlotDismissed, [this](WParam, LParam) { ClosePopups(); });
    host_.RouteTimer(kSlotTimer, [this] {
        // Stopped first so that each deferral runs the action once.
        host_.StopNumberedTimer(kSlotTimer);
        RunSlotAction();
    });
}

void ProfilePage::RouteList() {
    host_.Route(id::kProfileList, [this](WParam, LParam action) { OnListButton(action); });
    host_.Route(kListChoice, [this](WParam action, LParam entry) {
        OnListChoice(action, static_cast<int>(entry));
    });
    host_.Route(kListDismissed, [this](WParam, LParam) {
        // Losing the focus to the slot menu keeps the list open beneath it.
        CDlgBase& window = host_.Window();
        if (window.Popup(popup_slot::kProfileSlotMenu) == nullptr)
            window.ClosePopup(popup_slot::kProfileList);
    });
}

// Checks the fixed popup slots and then the window's popup list.
bool ProfilePage::AnyPopupOpen() const {
    const CDlgBase& window = host_.Window();
    for (int slot = 0; slot < CDlgBase::kPopupSlotCount; ++slot)
        if (window.Popup(slot) != nullptr)
            return true;
    for (int i = 0; i < window.PopupListSize(); ++i)
        if (window.PopupAt(i) != nullptr)
            return true;
    return false;
}

void ProfilePage::OnListButton(LParam action) {
    // The pointer reaches the button before it is clicked, so the state recorded here decides what
    // the click does.
    if (action == ev::kOver) {
        // A click that closes another popup must not open the list at once.
        popupOpenOverListButton_ = AnyPopupOpen();
        return;
    }
    if (action == ev::kClicked && !popupOpenOverListButton_)
        OpenList();
}

void ProfilePage::OpenList() {
    CDlgBase& window = host_.Window();
    CControlBase* button = window.GetControl(id::kProfileList);
    if (button == nullptr)
        return;
    // A list already open is closed before a new one takes its slot.
    window.ClosePopup(popup_slot::kProfileList);
    auto* list =
        new CComboProfilePopup(host_.Ui(), kListDismissed, host_.Text(text::kProfileListFirst),
                               host_.Text(text::kProfileListAdd));
    LoadImages(list, QStringLiteral("header2_nr.png"), QStringLiteral("header2_ov.png"));
    const SettingsModel& model = host_.Model();
    const int shown = model.config.profileShowCount();
    // Row k+1 shows the k-th shown profile; positions past the show count or holding an
    // out-of-range index get empty text. The current profile's row is marked.
    for (int k = 0; k < kProfileCount; ++k) {
        const int p = k < shown ? model.config.profileShowList(k) : -1;
        const bool named = p >= 0 && p < kProfileCount;
        list->SetItemText(
            k + 1, named ? NameOf(model.store.profiles[static_cast<std::size_t>(p)]) : QString());
        if (named && p == model.store.currentIndex())
            list->SetMarked(k + 1);
    }
    const Rect b = button->GetRect();
    const int s = window.scale();
    // The list sits above the button: its top is kListTopAboveButton units above the button's
    // bottom and its height is the same, so its bottom meets the button's bottom.
    const QPoint topLeft = window.mapToGlobal(QPoint(b.left, b.bottom - kListTopAboveButton * s));
    list->Create(&window,
                 {topLeft.x(), topLeft.y(), topLeft.x() + kListWidth * s,
                  topLeft.y() + kListTopAboveButton * s},
                 kListChoice, 0);
    window.SetPopup(popup_slot::kProfileList, list);
}

void ProfilePage::OnListChoice(WParam action, int entry) {
    const AppConfig& config = host_.Model().config;
    // The shown positions' entries name their profile; anything else means profile 0.
    const bool shownRow = entry >= kFirstShownEntry && entry <= kLastShownEntry;
    // Entry 2 names profileShowList(0) and entry 6 profileShowList(4).
    const int profile = shownRow ? config.profileShowList(entry - kFirstShownEntry) : 0;
    const bool exists = profile >= 0 && profile < kProfileCount;
    // A right click only opens the slot menu, and only for a row whose profile index is in range.
    if (action == static_cast<WParam>(ev::kRightClicked)) {
        if (exists)
            OpenSlotMenu(entry, profile);
        return;
    }
    if (action != static_cast<WParam>(ev::kClicked))
        return;
    ClosePopups();
    // With every profile already shown, the add entry defers the notice instead of the add dialog.
    if (entry == kAddEntry)
        DeferSlotAction(config.profileShowCount() >= kProfileCount ? kAllShown : kAdd, 0);
    else if (exists)
        // Only shown profiles are switched to: the refusal says why.
        host_.Commit(edit::switchProfile(host_.Model(), profile), {.listEntry = entry});
}

void ProfilePage::OpenSlotMenu(int entry, int profile) {
    CDlgBase& window = host_.Window();
    CControlBase* button = window.GetControl(id::kProfileList);
    if (button == nullptr)
        return;
    window.ClosePopup(popup_slot::kProfileSlotMenu);
    const Rect b = button->GetRect();
    const int s = window.scale();
    // The row is the entry minus one, held to 0-6, and the menu starts that many row heights below
    // the list's top, raised 20 units: entry 3 is row 2, 50 units lower at scale 1.
    const int row = std::clamp(entry, 1, kAddEntry) - 1;
    QPoint topLeft = window.mapToGlobal(
        QPoint(b.left + kSlotMenuLeft * s,
               b.bottom - kListTopAboveButton * s + kListRowHeight * s * row - 20 * s));
    // Near the screen's bottom the menu moves up so all of it shows.
    topLeft.setY(PopupTopOnScreen(topLeft.y(), kSlotMenuHeight * s, window.screen(), 20 * s));
    // Its four items carry codes 0-3, the SlotAction values import to remove, labelled from
    // consecutive text entries.
    auto* menu = new CProfileRKeyPopup(host_.Ui(), kSlotDismissed);
    LoadImages(menu, QStringLiteral("menu_nr.png"), QStringLiteral("menu_ov.png"));
    for (int code = kImport; code <= kRemove; ++code)
        menu->AddItem(host_.Text(text::kSlotImport + code), code);
    menu->Create(&window,
                 {topLeft.x(), topLeft.y(), topLeft.x() + kSlotMenuWidth * s,
                  topLeft.y() + kSlotMenuHeight * s},
                 kSlotChoice, static_cast<WParam>(id::kFirstProfileSlot + profile));
    window.SetPopup(popup_slot::kProfileSlotMenu, menu);
}

void ProfilePage::ClosePopups() {
    host_.Window().ClosePopup(popup_slot::kProfileSlotMenu);
    host_.Window().ClosePopup(popup_slot::kProfileList);
}

// Only one action waits at a time: a second choice before the timer fires replaces the first.
void ProfilePage::DeferSlotAction(int code, int profile) {
    slotAction_ = code;
    slotProfile_ = profile;
    ClosePopups();
    host_.StartNumberedTimer(kSlotTimer, kSlotDelayMs);
}

void ProfilePage::RunSlotAction() {
    // exchange resets slotAction_ to -1, so a timer firing again runs nothing.
    const int code = std::exchange(slotAction_, -1);
    const int profile = slotProfile_;
    switch (code) {
        case kImport:
            ImportProfile(profile);
            break;
        case kExport:
            ExportProfile(profile);
            break;
        case kRename:
            RenameProfile(profile);
            break;
        case kRemove:
            // Remove opens no dialog; the rule's result goes straight to Commit.
            host_.Commit(edit::removeProfile(host_.Model(), profile));
            break;
        case kAdd:
            AddProfile();
            break;
        case kAllShown:
            host_.ShowNotice(host_.Text(text::kAllProfilesShown));
            break;
        default:
            break;
    }
}

void ProfilePage::ImportProfile(int profile) {
    const QString chosen = FileDialog::getOpenFileName(
        &host_.Window(), host_.Text(text::kImportTitle), QDir::currentPath(), kProfileFilter);
    // A cancelled file dialog gives an empty name and changes nothing.
    if (chosen.isEmpty())
        return;
    // The import reaches the mouse with the next change, not now.
    edit::ImportDetails details;
    const edit::EditResult result =
        edit::importProfile(host_.Model(), profile, chosen.toStdU16String(), &details);
    // The import problem and the file name word any refusal notice; a mended current level is
    // reported only when the import was accepted.
    host_.Commit(result, {.importProblem = details.problem, .file = chosen});
    if (result.accepted() && details.currentLevelRepaired)
        host_.ShowNotice(host_.Text(text::kImportMendedLevel));
}

void ProfilePage::ExportProfile(int profile) {
    // Suggests a name made of the extension alone in the current directory.
    const QString suggested = QDir::current().filePath(QStringLiteral(".psf"));
    const QString chosen = FileDialog::getSaveFileName(
        &host_.Window(), host_.Text(text::kExportTitle), suggested, kProfileFilter);
    if (chosen.isEmpty())
        return;
    QString path = chosen;
    // Adds the extension unless the name already ends with it in any letter case: "mine" becomes
    // "mine.psf", "mine.PSF" stays.
    if (!path.endsWith(QStringLiteral(".psf"), Qt::CaseInsensitive))
        path += QStringLiteral(".psf");
    host_.Commit(edit::exportProfile(host_.Model(), profile, path.toStdU16String()));
}

void ProfilePage::RenameProfile(int profile) {
    const MainWindowContext& ctx = host_.Context();
    CEditProfileDlg dialog(host_.Ui(), ctx.language, ctx.model, profile, &ctx.openWindows,
                           &host_.Window());
    // Choose gives a rule result or nothing when cancelled; only a result is committed.
    if (const std::optional<edit::EditResult> result = dialog.Choose())
        host_.Commit(*result);
}

void ProfilePage::AddProfile() {
    const MainWindowContext& ctx = host_.Context();
    // Nothing opens while every profile is already shown.
    if (ctx.model.config.profileShowCount() >= kProfileCount)
        return;
    CAddProfileDlg dialog(host_.Ui(), ctx.language, ctx.model, &ctx.openWindows, &host_.Window());
    if (const std::optional<edit::EditResult> result = dialog.Choose())
        host_.Commit(*result);
}

// Searches only the first count entries of the cached show list.
bool ProfilePage::ShownNow(int profile) const {
    for (int k = 0; k < shownSlots_.count; ++k)
        if (shownSlots_.profiles[static_cast<std::size_t>(k)] == profile)
            return true;
    return false;
}

void ProfilePage::Refresh() {
    const SettingsModel& model = host_.Model();
    // Clamped to 0-kProfileCount so ShownNow never reads past the array.
    shownSlots_.count = std::clamp(model.config.profileShowCount(), 0, kProfileCount);
    for (int k = 0; k < kProfileCount; ++k)
        shownSlots_.profiles[static_cast<std::size_t>(k)] = model.config.profileShowList(k);
    for (int p = 0; p < kProfileCount; ++p) {
        if (auto* tab = host_.Control<CTabControl>(id::kFirstProfileSlot + p)) {
            tab->SetShown(ShownNow(p));
            tab->caption = NameOf(model.store.profiles[static_cast<std::size_t>(p)]);
        }
    }
    // The UI's profile selection follows the store's current index.
    host_.Ui().profileSelection = model.store.currentIndex();
    if (auto* box = host_.Control<CComboButton>(id::kProfileSelector))
        box->displayText = NameOf(host_.Profile());
}

}  // namespace vantor::mainwnd
