// The lighting page: the effect menu, the speed and brightness sliders, the
// direction buttons and the colour choices of the current effect. Each
// effect keeps its own values in the profile, so the page always edits the
// current effect's and switching effects shows the others' again. Every rule
// is the one vantorctl calls.
//
// A colour choice waits the desktop's double-click interval (its own timer,
// 1-8) before a single click toggles it, so that a double click, however
// slow the desktop allows it to be, opens the palette instead.
#include <QCursor>
#include <QGuiApplication>
#include <QStyleHints>

#include "dialogs/color_palette_dlg.h"
#include "edit/lighting_rules.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/radio_word.h"
#include "mainwnd/skin_name.h"
#include "mainwnd/text_entries.h"
#include "mainwnd/vantor_dlg.h"
#include "model/lighting_effects.h"
#include "ui/color_buttons.h"
#include "ui/combo_button.h"
#include "ui/popup_menus.h"
#include "ui/slider_control.h"
#include "ui/static_controls.h"

namespace vantor {

using namespace mainwnd;

namespace {

constexpr unsigned kEffectChoice = 1145;
constexpr unsigned kEffectMenuClosed = 1146;

// The effect menu's item codes: the effect number, 10 for effect 0.
constexpr int kOffCode = 10;
int MenuCode(int effect) {
    return effect == effect::kOff ? kOffCode : effect;
}
int EffectOfCode(int code) {
    return code == kOffCode ? effect::kOff : code;
}

// The timer (1-8) that holds back a single click on colour choice 0-7.
int TimerOfChoice(int choice) {
    return choice + 1;
}

}  // namespace

void CVantorDlg::InstallLightingHandlers() {
    SetHandler(msg::kEffectBox, [this](WParam box, LParam action) -> LResult {
        if (static_cast<int>(box) != id::kEffect)
            return 0;
        if (action == ev::kClicked)
            OnEffectBoxClicked();
        else if (action == ev::kLeft)
            effectMenuClosedOverBox_ = false;
        return 0;
    });
    SetHandler(kEffectChoice, [this](WParam box, LParam) -> LResult {
        OnEffectChosen(static_cast<int>(box), Payload<PopupSelection>());
        return 0;
    });
    SetHandler(kEffectMenuClosed, [this](WParam, LParam) -> LResult {
        // Late news of a menu already closed changes nothing.
        if (Popup(popup_slot::kEffectMenu) == nullptr)
            return 0;
        // A press on the box takes the focus from the menu first: the click
        // it ends only closes the menu, it does not open it again.
        const CControlBase* box = GetControl(id::kEffect);
        effectMenuClosedOverBox_ =
            box != nullptr && box->GetRect().toQRect().contains(mapFromGlobal(QCursor::pos()));
        CloseEffectMenu();
        return 0;
    });
    SetHandler(id::kSpeed, [this](WParam position, LParam action) -> LResult {
        OnLightingSlider(id::kSpeed, static_cast<int>(position), action);
        return 0;
    });
    SetHandler(id::kBrightness, [this](WParam position, LParam action) -> LResult {
        OnLightingSlider(id::kBrightness, static_cast<int>(position), action);
        return 0;
    });
    for (int button : {id::kDirectionFirst, id::kDirectionSecond})
        SetHandler(static_cast<unsigned>(button), [this](WParam, LParam action) -> LResult {
            if (action == ev::kClicked)
                OnDirectionClicked();
            return 0;
        });
    for (int i = 0; i < id::kColourChoiceCount; ++i) {
        SetHandler(static_cast<unsigned>(id::kFirstColourChoice + i),
                   [this, i](WParam, LParam action) -> LResult {
                       OnColourChoice(i, static_cast<int>(action));
                       return 0;
                   });
        SetTimerHandler(static_cast<unsigned>(TimerOfChoice(i)), [this, i] {
            StopNumberedTimer(TimerOfChoice(i));
            ToggleColourChoice(i);
        });
    }
}

void CVantorDlg::OnEffectBoxClicked() {
    auto* box = Control<CComboButton>(id::kEffect);
    if (box == nullptr)
        return;
    if (Popup(popup_slot::kEffectMenu) != nullptr || effectMenuClosedOverBox_) {
        effectMenuClosedOverBox_ = false;
        CloseEffectMenu();
        return;
    }
    auto* menu = new CComboLightingPopup(ui());
    menu->LoadItemImages(Skin(QStringLiteral("menu_nr.png")), Skin(QStringLiteral("menu_ov.png")),
                         Skin(QStringLiteral("menusub_nr.png")),
                         Skin(QStringLiteral("menusub_ov.png")));
    for (std::uint8_t effect : edit::kEffectMenu)
        menu->AddItem(Text(edit::effectNameEntry(effect)), MenuCode(effect));
    // Under the box; near the screen's bottom it moves up as the function
    // menu does. The menu has sized itself to its rows.
    const Rect r = box->GetRect();
    QPoint at = mapToGlobal(QPoint(r.left, r.bottom));
    at.setY(PopupTopOnScreen(at.y(), menu->height(), screen(), S(20)));
    menu->Create(this, {at.x(), at.y(), at.x() + r.width(), at.y() + menu->height()}, kEffectChoice,
                 static_cast<WParam>(id::kEffect));
    SetPopup(popup_slot::kEffectMenu, menu);
    box->popupOpen = true;
    box->Invalidate();
}

void CVantorDlg::CloseEffectMenu() {
    ClosePopup(popup_slot::kEffectMenu);
    if (auto* box = Control<CComboButton>(id::kEffect)) {
        box->popupOpen = false;
        box->Invalidate();
    }
}

void CVantorDlg::OnEffectChosen(int box, const PopupSelection* chosen) {
    for (int slot = 0; slot < kPopupSlotCount; ++slot)
        ClosePopup(slot);
    if (auto* effectBox = Control<CComboButton>(id::kEffect)) {
        effectBox->popupOpen = false;
        effectBox->Invalidate();
    }
    // Only the effect box's menu chooses an effect.
    if (box != id::kEffect || chosen == nullptr) {
        Refresh();
        return;
    }
    // A click still waiting to toggle was meant for the old effect's colour.
    for (int i = 0; i < id::kColourChoiceCount; ++i)
        StopNumberedTimer(TimerOfChoice(i));
    doubleClickedChoice_ = -1;
    Commit(edit::chooseEffect(CurrentProfile(), EffectOfCode(chosen->code), ctx_.language));
}

void CVantorDlg::OnLightingSlider(int slider, int position, LParam action) {
    const bool speed = slider == id::kSpeed;
    auto* control = Control<CSliderControl>(slider);
    auto* text = Control<CStaticText>(speed ? id::kSpeedText : id::kBrightnessText);
    if (control == nullptr || text == nullptr)
        return;
    if (action == ev::kClicked)
        position = control->GetPos();
    else if (action != ev::kDragged)
        return;
    text->SetCaption(speed ? QString::number(position + 1)
                           : QStringLiteral("%1%").arg(edit::brightnessPercent(position)));
    // The slider's value lives in the control: the collect stores it with
    // the others before the rule checks it.
    Collect();
    ProfileSettings& profile = CurrentProfile();
    const edit::EditResult result = speed ? edit::setLightingSpeed(profile, position)
                                          : edit::setLightingBrightness(profile, position);
    if (!result.accepted())
        return;
    // While the thumb moves only the flag is set: the mouse gets the value
    // it is let go at.
    if (action == ev::kClicked)
        ScheduleWrite(result.pending);
    else
        pending_.settings = pending_.settings || result.pending.settings;
}

void CVantorDlg::OnDirectionClicked() {
    for (int button : {id::kDirectionFirst, id::kDirectionSecond})
        if (CControlBase* c = GetControl(button))
            c->Invalidate();
    Collect();
    const int direction = RadioSelected(ui().radioState, id::kDirectionFirst) ? 1 : 0;
    Commit(edit::setLightingDirection(CurrentProfile(), direction));
}

void CVantorDlg::OnColourChoice(int choice, int action) {
    if (action == ev::kDoubleClicked) {
        // No toggle; the palette opens once the button is let go, so that
        // the window holds no pointer grab while the palette runs.
        StopNumberedTimer(TimerOfChoice(choice));
        doubleClickedChoice_ = choice;
        return;
    }
    if (action != ev::kClicked)
        return;
    if (doubleClickedChoice_ == choice) {
        doubleClickedChoice_ = -1;
        OpenColourPalette(choice);
        return;
    }
    doubleClickedChoice_ = -1;
    StartNumberedTimer(TimerOfChoice(choice),
                       QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void CVantorDlg::ToggleColourChoice(int choice) {
    auto* control = Control<CColorSelectCheckButton>(id::kFirstColourChoice + choice);
    if (control == nullptr)
        return;
    const edit::EditResult result =
        edit::setColourSelected(CurrentProfile(), choice, !control->selected);
    Commit(result, {.effect = edit::currentEffect(CurrentProfile())});
}

void CVantorDlg::OpenColourPalette(int choice) {
    const int m = edit::currentEffect(CurrentProfile());
    if (m < 0 || m >= kLightingModeCount)
        return;
    const Colour colour =
        CurrentProfile()
            .lighting1.fixedColor[static_cast<std::size_t>(m)][static_cast<std::size_t>(choice)];
    CColorPaletteDlg dialog(ui(), ctx_.language, colour, &ctx_.openWindows, this);
    if (dialog.DoModal() != kIdOk)
        return;
    // Black for a colour the effect cannot spare is refused like unselecting it.
    const edit::EditResult result =
        edit::setLightingColour(CurrentProfile(), choice, dialog.ChosenColour());
    Commit(result, {.effect = m});
}

}  // namespace vantor
