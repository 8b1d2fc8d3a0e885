// The profiles page: button 3502 opens the list of the shown profiles; a
// left click on an entry switches to it (or adds a profile), a right click
// opens the slot menu of import, export, rename and remove. The menu's
// choice runs from timer 60, after the popups have gone, because it opens
// modal dialogs. Every rule is the one vantorctl calls; names and the shown
// set are saved at once.
#include <QDir>
#include <algorithm>
#include <utility>

#include "dialogs/profile_name_dlgs.h"
#include "edit/profile_rules.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/skin_name.h"
#include "mainwnd/text_entries.h"
#include "mainwnd/vantor_dlg.h"
#include "model/text_settings.h"
#include "platform/file_dialog.h"
#include "ui/popup_menus.h"

namespace vantor {

using namespace mainwnd;

namespace {

// These message numbers pair each popup with its handlers below: the list reports choices and
// dismissal, and so does the slot menu.
constexpr unsigned kListChoice = 1125;
constexpr unsigned kListDismissed = 1126;
constexpr unsigned kSlotChoice = 1164;
constexpr unsigned kSlotDismissed = 1165;
// One timer and delay for every deferred action, so actions that open modal dialogs run after the
// popups are closed.
constexpr int kSlotTimer = 60;
constexpr int kSlotDelayMs = 100;

// Deferred slot actions; the slot menu's entries carry codes 0-3.
enum SlotAction { kImport = 0, kExport = 1, kRename = 2, kRemove = 3, kAdd = 4, kAllShown = 5 };

// Layout units, multiplied by scale() when used. At scale 2 the list's top sits 402 pixels above
// the button's bottom, and its rows are 50 pixels apart.
constexpr int kListTopAboveButton = 201;  // layout units above the button's bottom
constexpr int kListRowHeight = 25;
// The height serves both as the menu's size and as the span kept on screen.
constexpr int kSlotMenuLeft = 225;
constexpr int kSlotMenuHeight = 94;

// The same filter serves both the import and the export file dialog.
const QString kProfileFilter = QStringLiteral("psf file (*.psf)");

// The notice of a refused import, in the window's language.
int ImportRefusalEntry(edit::ImportProblem problem) {
    // NotAProfile, None and any unlisted value all fall through to the generic refusal text.
    switch (problem) {
        case edit::ImportProblem::CannotOpen:
            return text::kImportCannotOpen;
        case edit::ImportProblem::NoPrimaryClick:
            return text::kImportNoPrimaryClick;
        case edit::ImportProblem::NoDpiLevel:
            return text::kImportNoDpiLevel;
        case edit::ImportProblem::NotAProfile:
        case edit::ImportProblem::None:
            break;
    }
    return text::kImportNotAProfile;
}

}  // namespace

void CVantorDlg::InstallProfileHandlers() {
    SetHandler(id::kProfileList,
               [this](WParam, LParam action) { return OnProfileListButton(action); });
    SetHandler(kListChoice,
               [this](WParam action, LParam entry) { return OnProfileListChoice(action, entry); });
    // Dismissal of the list.
    SetHandler(kListDismissed, [this](WParam, LParam) -> LResult {
        // Losing the focus to the slot menu keeps the list open beneath it.
        if (Popup(popup_slot::kProfileSlotMenu) == nullptr)
            ClosePopup(popup_slot::kProfileList);
        return 0;
    });
    // WParam is the slot id that OpenSlotMenu gave Create, so subtracting kFirstProfileSlot
    // recovers the profile. A missing payload or an out-of-range id does nothing.
    SetHandler(kSlotChoice, [this](WParam slot, LParam) -> LResult {
        const int profile = static_cast<int>(slot) - id::kFirstProfileSlot;
        const auto* chosen = Payload<PopupSelection>();
        if (chosen != nullptr && profile >= 0 && profile < kProfileCount)
            DeferSlotAction(chosen->code, profile);
        return 0;
    });
    // Dismissing the slot menu closes the list as well.
    SetHandler(kSlotDismissed, [this](WParam, LParam) -> LResult {
        CloseProfilePopups();
        return 0;
    });
    // The timer stops itself before running the action, so one DeferSlotAction runs at most one
    // action.
    SetTimerHandler(kSlotTimer, [this] {
        StopNumberedTimer(kSlotTimer);
        RunSlotAction();
    });
}

// Both the fixed popup slots and the popup list are searched; any non-null entry counts as open.
bool CVantorDlg::AnyPopupOpen() const {
    for (int slot = 0; slot < kPopupSlotCount; ++slot)
        if (Popup(slot) != nullptr)
            return true;
    for (int i = 0; i < PopupListSize(); ++i)
        if (PopupAt(i) != nullptr)
            return true;
    return false;
}

// The hover records whether a popup was open when the pointer arrived. Example: with the effect
// menu open, the click that dismisses it finds the flag set and does not also open the list.
LResult CVantorDlg::OnProfileListButton(LParam action) {
    if (action == ev::kOver) {
        // A click that closes another popup must not open the list at once.
        popupOpenOverListButton_ = AnyPopupOpen();
        return 0;
    }
    if (action == ev::kClicked && !popupOpenOverListButton_)
        OpenProfileList();
    return 0;
}

// Any earlier list is closed first, so the slot never holds two. Row k+1 shows show-list position
// k; rows past the shown count, or whose index is out of range, get empty text. The current
// profile's row is marked.
void CVantorDlg::OpenProfileList() {
    CControlBase* button = GetControl(id::kProfileList);
    if (button == nullptr)
        return;
    ClosePopup(popup_slot::kProfileList);
    auto* list =
        new CComboProfilePopup(ui(), Text(text::kProfileListFirst), Text(text::kProfileListAdd));
    list->LoadItemImages(
        Skin(QStringLiteral("header2_nr.png")), Skin(QStringLiteral("header2_ov.png")),
        Skin(QStringLiteral("header2_nr.png")), Skin(QStringLiteral("header2_ov.png")));
    const AppConfig& config = ctx_.model.config;
    const int shown = config.profileShowCount();
    const int current = ctx_.model.store.currentIndex();
    for (int k = 0; k < kProfileCount; ++k) {
        QString name;
        if (k < shown) {
            const int p = config.profileShowList(k);
            if (p >= 0 && p < kProfileCount) {
                name = QString::fromStdU16String(
                    textValue(ctx_.model.store.profiles[static_cast<std::size_t>(p)],
                              TextSetting::ProfileName));
                if (p == current)
                    list->SetMarked(k + 1);
            }
        }
        list->SetItemText(k + 1, name);
    }
    // The list spans from kListTopAboveButton units above the button's bottom down to that bottom.
    // At scale 1 with a bottom of 500, it runs from 299 to 500 and is 230 wide.
    const Rect b = button->GetRect();
    const int s = scale();
    const QPoint topLeft = mapToGlobal(QPoint(b.left, b.bottom - kListTopAboveButton * s));
    // The list reports back with kListChoice, which routes to OnProfileListChoice.
    list->Create(
        this,
        {topLeft.x(), topLeft.y(), topLeft.x() + 230 * s, topLeft.y() + kListTopAboveButton * s},
        kListChoice, 0);
    SetPopup(popup_slot::kProfileList, list);
}

// Entry 4 gives show-list position 2. The profile is range-checked because a position may hold an
// out-of-range index; an invalid profile makes a click do nothing.
LResult CVantorDlg::OnProfileListChoice(WParam action, LParam entryParam) {
    const int entry = static_cast<int>(entryParam);
    const AppConfig& config = ctx_.model.config;
    // Entries 2-6 are show-list positions 0-4; anything else means profile 0.
    const int profile = entry >= 2 && entry <= 6 ? config.profileShowList(entry - 2) : 0;
    if (action == static_cast<WParam>(ev::kClicked)) {
        // Every left click closes both popups before acting.
        CloseProfilePopups();
        // Entry 7 is the add row. With more than four shown, it defers the all-shown notice
        // instead of the add dialog.
        if (entry == 7)
            DeferSlotAction(config.profileShowCount() > 4 ? kAllShown : kAdd, 0);
        else if (profile >= 0 && profile < kProfileCount && !edit::profileShown(config, profile))
            // Only shown profiles are switched to: a click that cannot switch
            // says why instead of doing nothing.
            ShowNoticeModeless(Text(text::kNoticeTitle),
                               Text(entry >= 2 && entry <= 6 ? text::kEmptyProfileRow
                                                             : text::kFirstProfileHidden));
        else if (profile >= 0 && profile < kProfileCount)
            SwitchToProfile(profile);
    } else if (action == static_cast<WParam>(ev::kRightClicked)) {
        if (profile >= 0 && profile < kProfileCount)
            OpenSlotMenu(entry, profile);
    }
    return 0;
}

// The row is clamp(entry, 1, 7) - 1, and the top is the list's top plus that many rows, less 20
// units. At scale 1 with a bottom of 500 and entry 3, the row is 2 and y is 500 - 201 + 50 - 20 =
// 329, before the screen check.
void CVantorDlg::OpenSlotMenu(int entry, int profile) {
    CControlBase* button = GetControl(id::kProfileList);
    if (button == nullptr)
        return;
    ClosePopup(popup_slot::kProfileSlotMenu);
    const Rect b = button->GetRect();
    const int s = scale();
    const int row = std::clamp(entry, 1, 7) - 1;
    QPoint topLeft =
        mapToGlobal(QPoint(b.left + kSlotMenuLeft * s,
                           b.bottom - kListTopAboveButton * s + kListRowHeight * s * row - 20 * s));
    // Near the screen's bottom the menu moves up so all of it shows.
    topLeft.setY(PopupTopOnScreen(topLeft.y(), kSlotMenuHeight * s, screen(), 20 * s));
    auto* menu = new CProfileRKeyPopup(ui());
    menu->LoadItemImages(Skin(QStringLiteral("menu_nr.png")), Skin(QStringLiteral("menu_ov.png")),
                         Skin(QStringLiteral("menusub_nr.png")),
                         Skin(QStringLiteral("menusub_ov.png")));
    // Codes 0-3 map to consecutive text entries from kSlotImport. The codes come back as the
    // chosen entry's code, so the enum order and the language entries must agree.
    for (int code = kImport; code <= kRemove; ++code)
        menu->AddItem(Text(text::kSlotImport + code), code);
    // The WParam carries the slot id that the kSlotChoice handler turns back into a profile.
    menu->Create(
        this, {topLeft.x(), topLeft.y(), topLeft.x() + 162 * s, topLeft.y() + kSlotMenuHeight * s},
        kSlotChoice, static_cast<WParam>(id::kFirstProfileSlot + profile));
    SetPopup(popup_slot::kProfileSlotMenu, menu);
}

void CVantorDlg::CloseProfilePopups() {
    ClosePopup(popup_slot::kProfileSlotMenu);
    ClosePopup(popup_slot::kProfileList);
}

// The refresh runs even when the switch is refused, so the controls show the model as it is. Only
// an accepted switch schedules writes.
void CVantorDlg::SwitchToProfile(int profile) {
    const edit::EditResult result = edit::switchProfile(ctx_.model, profile);
    Refresh();
    if (result.accepted())
        ScheduleWrite(result.pending);
}

// The code and profile wait in members for RunSlotAction. A second defer before the timer fires
// overwrites the first.
void CVantorDlg::DeferSlotAction(int code, int profile) {
    slotAction_ = code;
    slotProfile_ = profile;
    CloseProfilePopups();
    StartNumberedTimer(kSlotTimer, kSlotDelayMs);
}

void CVantorDlg::RunSlotAction() {
    // Resetting to -1 means a stray timer fire reaches the default case and does nothing.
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
            RemoveProfile(profile);
            break;
        case kAdd:
            AddProfile();
            break;
        case kAllShown:
            ShowNoticeModeless(Text(text::kNoticeTitle), Text(text::kAllProfilesShown));
            break;
        default:
            break;
    }
}

// The store's current index is copied into the configuration before saving, so the saved current
// profile matches the store.
void CVantorDlg::SaveProfileChange() {
    ctx_.model.config.setCurrentProfile(ctx_.model.store.currentIndex());
    SaveSettings();
    Refresh();
}

void CVantorDlg::ImportProfile(int profile) {
    const QString chosen = FileDialog::getOpenFileName(this, Text(text::kImportTitle),
                                                       QDir::currentPath(), kProfileFilter);
    // An empty path means the dialog was cancelled.
    if (chosen.isEmpty())
        return;
    // The import reaches the mouse with the next change, not now.
    edit::ImportDetails details;
    const edit::EditResult result =
        edit::importProfile(ctx_.model, profile, chosen.toStdU16String(), &details);
    if (!result.accepted()) {
        // The refusal text takes the chosen path through arg().
        ShowNoticeModeless(Text(text::kNoticeTitle),
                           Text(ImportRefusalEntry(details.problem)).arg(chosen));
        return;
    }
    SaveProfileChange();
    // A repaired level is reported only after the import was accepted and saved.
    if (details.currentLevelRepaired)
        ShowNoticeModeless(Text(text::kNoticeTitle), Text(text::kImportMendedLevel));
}

void CVantorDlg::ExportProfile(int profile) {
    // The suggestion is a bare ".psf" in the current folder.
    QString suggested = QDir::current().filePath(QStringLiteral(".psf"));
    const QString chosen =
        FileDialog::getSaveFileName(this, Text(text::kExportTitle), suggested, kProfileFilter);
    if (chosen.isEmpty())
        return;
    QString path = chosen;
    // The check ignores case, so "a.PSF" stays as it is and "a" becomes "a.psf".
    if (!path.endsWith(QStringLiteral(".psf"), Qt::CaseInsensitive))
        path += QStringLiteral(".psf");
    const edit::EditResult result = edit::exportProfile(ctx_.model, profile, path.toStdU16String());
    if (!result.accepted())
        ShowNoticeModeless(Text(text::kNoticeTitle), QString::fromStdString(result.message));
}

void CVantorDlg::RenameProfile(int profile) {
    CEditProfileDlg dialog(ui(), ctx_.language, ctx_.model, profile, &ctx_.openWindows, this);
    // Only OK saves; a cancelled dialog leaves the files alone.
    if (dialog.DoModal() == kIdOk)
        SaveProfileChange();
}

void CVantorDlg::RemoveProfile(int profile) {
    const edit::EditResult result = edit::removeProfile(ctx_.model, profile);
    // Removing the current profile has its own notice. Any other refusal ends silently without
    // saving.
    if (result.refusal == edit::Refusal::CurrentProfile) {
        ShowNoticeModeless(Text(text::kNoticeTitle), Text(text::kRemoveCurrent));
        return;
    }
    if (result.accepted())
        SaveProfileChange();
}

void CVantorDlg::AddProfile() {
    // Nothing happens once every profile is already shown.
    if (ctx_.model.config.profileShowCount() >= kProfileCount)
        return;
    CAddProfileDlg dialog(ui(), ctx_.language, ctx_.model, &ctx_.openWindows, this);
    if (dialog.DoModal() != kIdOk)
        return;
    // The reference stays valid because the dialog lives until the end of this function.
    const edit::EditResult& result = dialog.Result();
    SaveProfileChange();
    const PendingWrites& groups = result.pending;
    // Writes are scheduled only when the accepted result leaves keys, settings or power pending.
    if (result.accepted() && (groups.keys || groups.settings || groups.power))
        ScheduleWrite(groups);
}

}  // namespace vantor
