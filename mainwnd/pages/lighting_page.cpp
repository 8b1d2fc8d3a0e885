/*
 * Runs the lighting page: the effect menu opened from a combo box, the speed and brightness
 * sliders, the two direction radio buttons and the colour choice buttons of the current effect.
 * Each handler reads or collects its value, runs an edit rule on the current profile and hands the
 * result to host_.Commit. Refresh copies the current effect's stored values back into the controls
 * and hides those the effect does not use. The effect menu lives in a window popup slot, and
 * effectMenuClosedOverBox_ keeps the click that closed it from opening it again. A colour click
 * toggles only when its own timer fires, while a double click stops that timer so the palette
 * opens instead.
 */
#include "mainwnd/pages/lighting_page.h"

#include <QCursor>
#include <QGuiApplication>
#include <QStyleHints>

#include "dialogs/color_palette_dlg.h"
#include "edit/lighting_rules.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/pages/place_slider.h"
#include "mainwnd/radio_word.h"
#include "mainwnd/skin_name.h"
#include "model/lighting_effects.h"
#include "ui/color_buttons.h"
#include "ui/combo_button.h"
#include "ui/popup_menus.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"
#include "ui/static_controls.h"

namespace vantor::mainwnd {

namespace {

// Messages the effect menu sends: its choice, routed to OnEffectChosen, and its closing, routed to
// OnEffectMenuClosed.
constexpr unsigned kEffectChoice = 1145;
constexpr unsigned kEffectMenuClosed = 1146;

// The effect menu's item codes: the effect number, 10 for effect 0.
constexpr int kOffCode = 10;
// MenuCode and EffectOfCode must stay inverse: effect 3 becomes code 3 and back to 3, and kOff
// becomes 10 and back to kOff.
int MenuCode(int effect) {
    return effect == effect::kOff ? kOffCode : effect;
}
int EffectOfCode(int code) {
    return code == kOffCode ? effect::kOff : code;
}

// The timer (1-8) that holds back a single click on colour choice 0-7.
int TimerOfChoice(int choice) {
    // Each choice has its own timer, so a click waiting on one choice is never cancelled by a
    // click on another.
    return choice + 1;
}

// Goes through edit::brightnessPercent, so the label shows the rule's percentage and not the raw
// slider stop.
QString BrightnessText(int position) {
    return QStringLiteral("%1%").arg(edit::brightnessPercent(position));
}

}  // namespace

// Registers every handler with the host once; the routes capture this, so the page has to outlive
// them.
LightingPage::LightingPage(PageHost& host) : host_(host) {
    RouteEffectMenu();
    // Both sliders share OnSlider, and the captured id tells it which label and which rule to use.
    for (int slider : {id::kSpeed, id::kBrightness})
        host_.Route(static_cast<unsigned>(slider), [this, slider](WParam position, LParam action) {
            OnSlider(slider, static_cast<int>(position), action);
        });
    // Either button reads the direction back from the radio word, so one handler serves both.
    for (int button : {id::kDirectionFirst, id::kDirectionSecond})
        host_.RouteClick(static_cast<unsigned>(button), [this] { OnDirectionClicked(); });
    RouteColourChoices();
}

void LightingPage::RouteEffectMenu() {
    // Every effect box notification arrives under one message with the box id first. Leaving the
    // box clears the closed-over-box flag, so a later click opens the menu again.
    host_.Route(msg::kEffectBox, [this](WParam box, LParam action) {
        if (static_cast<int>(box) != id::kEffect)
            return;
        if (action == ev::kClicked)
            OnEffectBoxClicked();
        else if (action == ev::kLeft)
            effectMenuClosedOverBox_ = false;
    });
    // The payload may be null; OnEffectChosen then only refreshes.
    host_.RouteTyped<PopupSelection>(kEffectChoice,
                                     [this](WParam box, const PopupSelection* chosen) {
                                         OnEffectChosen(static_cast<int>(box), chosen);
                                     });
    host_.Route(kEffectMenuClosed, [this](WParam, LParam) { OnEffectMenuClosed(); });
}

void LightingPage::RouteColourChoices() {
    for (int i = 0; i < id::kColourChoiceCount; ++i) {
        host_.Route(
            static_cast<unsigned>(id::kFirstColourChoice + i),
            [this, i](WParam, LParam action) { OnColourChoice(i, static_cast<int>(action)); });
        host_.RouteTimer(TimerOfChoice(i), [this, i] {
            host_.StopNumberedTimer(TimerOfChoice(i));
            ToggleColourChoice(i);
        });
    }
}

// Works as a toggle: a click while the menu is open, or the click whose press has just closed it,
// closes the menu and clears the flag. Only otherwise is a new menu built.
void LightingPage::OnEffectBoxClicked() {
    auto* box = host_.Control<CComboButton>(id::kEffect);
    if (box == nullptr)
        return;
    CDlgBase& window = host_.Window();
    if (window.Popup(popup_slot::kEffectMenu) != nullptr || effectMenuClosedOverBox_) {
        effectMenuClosedOverBox_ = false;
        CloseEffectMenu();
        return;
    }
    // The window owns the menu once SetPopup stores it in the slot.
    auto* menu = new CComboLightingPopup(host_.Ui(), kEffectMenuClosed);
    menu->LoadItemImages(Skin(QStringLiteral("menu_nr.png")), Skin(QStringLiteral("menu_ov.png")),
                         Skin(QStringLiteral("menusub_nr.png")),
                         Skin(QStringLiteral("menusub_ov.png")));
    // Items follow the order of edit::kEffectMenu; each is labelled from the language table and
    // coded by MenuCode.
    for (std::uint8_t effect : edit::kEffectMenu)
        menu->AddItem(host_.Text(edit::effectNameEntry(effect)), MenuCode(effect));
    // Under the box; near the screen's bottom it moves up as the function
    // menu does. The menu has sized itself to its rows.
    const Rect r = box->GetRect();
    QPoint at = window.mapToGlobal(QPoint(r.left, r.bottom));
    at.setY(PopupTopOnScreen(at.y(), menu->height(), window.screen(), window.S(20)));
    // The menu is as wide as the box, and its choice report carries id::kEffect as its first
    // number, which OnEffectChosen checks.
    menu->Create(&window, {at.x(), at.y(), at.x() + r.width(), at.y() + menu->height()},
                 kEffectChoice, static_cast<WParam>(id::kEffect));
    window.SetPopup(popup_slot::kEffectMenu, menu);
    // popupOpen makes the box draw as open; CloseEffectMenu and OnEffectChosen clear it again.
    box->popupOpen = true;
    box->Invalidate();
}

void LightingPage::OnEffectMenuClosed() {
    CDlgBase& window = host_.Window();
    // Late news of a menu already closed changes nothing.
    if (window.Popup(popup_slot::kEffectMenu) == nullptr)
        return;
    // A press on the box takes the focus from the menu first: the click it
    // ends only closes the menu, it does not open it again.
    const CControlBase* box = window.GetControl(id::kEffect);
    // The cursor is mapped into window coordinates and compared with the box's rectangle.
    effectMenuClosedOverBox_ =
        box != nullptr && box->GetRect().toQRect().contains(window.mapFromGlobal(QCursor::pos()));
    CloseEffectMenu();
}

void LightingPage::CloseEffectMenu() {
    host_.Window().ClosePopup(popup_slot::kEffectMenu);
    if (auto* box = host_.Control<CComboButton>(id::kEffect)) {
        box->popupOpen = false;
        box->Invalidate();
    }
}

void LightingPage::OnEffectChosen(int box, const PopupSelection* chosen) {
    // Every popup slot is closed, not only the effect menu, before the choice is looked at.
    for (int slot = 0; slot < CDlgBase::kPopupSlotCount; ++slot)
        host_.Window().ClosePopup(slot);
    if (auto* effectBox = host_.Control<CComboButton>(id::kEffect)) {
        effectBox->popupOpen = false;
        effectBox->Invalidate();
    }
    // Only the effect box's menu chooses an effect.
    if (box != id::kEffect || chosen == nullptr) {
        // A choice from another box or one without a payload only redraws the page from the
        // profile.
        host_.Refresh();
        return;
    }
    // A click still waiting to toggle was meant for the old effect's colour.
    for (int i = 0; i < id::kColourChoiceCount; ++i)
        host_.StopNumberedTimer(TimerOfChoice(i));
    // Dropping the double-click mark keeps the next colour click from opening the palette for the
    // new effect.
    doubleClickedChoice_ = -1;
    host_.Commit(
        edit::chooseEffect(host_.Profile(), EffectOfCode(chosen->code), host_.Context().language));
}

// Only clicks and drags are acted on. A click takes the control's GetPos instead of the message's
// position; a drag uses the message's position.
void LightingPage::OnSlider(int slider, int position, LParam action) {
    const bool speed = slider == id::kSpeed;
    auto* control = host_.Control<CSliderControl>(slider);
    auto* text = host_.Control<CStaticText>(speed ? id::kSpeedText : id::kBrightnessText);
    if (control == nullptr || text == nullptr)
        return;
    if (action == ev::kClicked)
        position = control->GetPos();
    else if (action != ev::kDragged)
        return;
    // Speed reads position plus one, so stop 0 shows 1; brightness shows its percentage.
    text->SetCaption(speed ? QString::number(position + 1) : BrightnessText(position));
    // The slider's value lives in the control: the collect stores it with
    // the others before the rule checks it.
    host_.Collect();
    ProfileSettings& profile = host_.Profile();
    const edit::EditResult result = speed ? edit::setLightingSpeed(profile, position)
                                          : edit::setLightingBrightness(profile, position);
    // While the thumb moves only the flag is set: the mouse gets the value
    // it is let go at.
    if (action == ev::kClicked)
        host_.Commit(result);
    else if (result.accepted())
        host_.HoldWrite(result.pending);
}

void LightingPage::OnDirectionClicked() {
    // Both buttons are redrawn because the selection in the radio word has moved from one to the
    // other.
    for (int button : {id::kDirectionFirst, id::kDirectionSecond})
        host_.InvalidateControl(button);
    host_.Collect();
    // The first button stores direction 1 and the second 0, the same mapping RefreshEffectValues
    // reads back.
    const int direction = RadioSelected(host_.Ui().radioState, id::kDirectionFirst) ? 1 : 0;
    host_.Commit(edit::setLightingDirection(host_.Profile(), direction));
}

// A double click arrives as click, double click, click: the first click starts the timer, the
// double click stops it and marks the choice, and the click after it opens the palette instead of
// toggling.
void LightingPage::OnColourChoice(int choice, int action) {
    if (action == ev::kDoubleClicked) {
        // No toggle; the palette opens once the button is let go, so that
        // the window holds no pointer grab while the palette runs.
        host_.StopNumberedTimer(TimerOfChoice(choice));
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
    // A click on any other choice clears the mark, so a double click never carries over to another
    // button.
    doubleClickedChoice_ = -1;
    // The toggle waits one desktop double-click interval; a second click within it stops the timer
    // first.
    host_.StartNumberedTimer(TimerOfChoice(choice),
                             QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

// The new state is the opposite of what the button shows, so it relies on Refresh having set
// selected from the profile. The current effect words any refusal notice.
void LightingPage::ToggleColourChoice(int choice) {
    const auto* control = host_.Control<CColorSelectCheckButton>(id::kFirstColourChoice + choice);
    if (control == nullptr)
        return;
    ProfileSettings& profile = host_.Profile();
    host_.Commit(edit::setColourSelected(profile, choice, !control->selected),
                 {.effect = edit::currentEffect(profile)});
}

void LightingPage::OpenColourPalette(int choice) {
    const int m = edit::currentEffect(host_.Profile());
    // An effect number outside the stored tables opens no palette.
    if (m < 0 || m >= kLightingModeCount)
        return;
    const MainWindowContext& ctx = host_.Context();
    const Colour colour =
        host_.Profile()
            .lighting1.fixedColor[static_cast<std::size_t>(m)][static_cast<std::size_t>(choice)];
    // The palette starts on the colour stored for this effect and choice; Choose gives nothing
    // when cancelled.
    CColorPaletteDlg dialog(host_.Ui(), ctx.language, colour, &ctx.openWindows, &host_.Window());
    const std::optional<Colour> chosen = dialog.Choose();
    if (!chosen)
        return;
    // Black for a colour the effect cannot spare is refused like unselecting it.
    host_.Commit(edit::setLightingColour(host_.Profile(), choice, *chosen), {.effect = m});
}

void LightingPage::Refresh() {
    const LightingZone1& lighting = host_.Profile().lighting1;
    if (auto* effect = host_.Control<CComboButton>(id::kEffect))
        effect->displayText = QString::fromStdU16String(lighting.name);
    const int m = edit::currentEffect(host_.Profile());
    // Called even for an out-of-range effect, so edit::effectControls decides what shows in that
    // case.
    ShowEffectControls(m);
    // An effect number a damaged file left outside 0-9 has no values to show.
    if (m >= 0 && m < kLightingModeCount)
        RefreshEffectValues(m);
}

// Hides what the effect does not use: with colourSlots 3, choices 0-2 show and the rest hide, and
// with 0 the colour label hides too.
void LightingPage::ShowEffectControls(int effect) {
    const edit::EffectControls shows = edit::effectControls(effect);
    auto show = [this](int control, bool visible) {
        if (CControlBase* c = host_.Window().GetControl(control))
            c->SetVisible(visible);
    };
    show(id::kColourLabel, shows.colourSlots > 0);
    for (int i = 0; i < id::kColourChoiceCount; ++i)
        show(id::kFirstColourChoice + i, i < shows.colourSlots);
    for (int c : {id::kSpeed, id::kSpeedText, id::kSpeedLabel, id::kSpeedTrack})
        show(c, shows.speed);
    for (int c : {id::kBrightness, id::kBrightnessText, id::kBrightnessLabel, id::kBrightnessTrack})
        show(c, shows.brightness);
    for (int c : {id::kDirectionFirst, id::kDirectionSecond, id::kDirectionLabel})
        show(c, shows.direction);
}

// Copies this effect's row of each per-effect table into the controls. Sliders go through
// PlaceSlider, and labels are read back from GetPos so they match a clamped position.
void LightingPage::RefreshEffectValues(int effect) {
    const LightingZone1& lighting = host_.Profile().lighting1;
    const auto mode = static_cast<std::size_t>(effect);
    for (int i = 0; i < id::kColourChoiceCount; ++i) {
        if (auto* choice = host_.Control<CColorSelectCheckButton>(id::kFirstColourChoice + i)) {
            choice->colour = lighting.fixedColor[mode][static_cast<std::size_t>(i)];
            choice->selected = lighting.colorSelected[mode][static_cast<std::size_t>(i)] != 0;
        }
    }
    if (auto* speed = host_.Control<CSliderControl>(id::kSpeed)) {
        PlaceSlider(speed, lighting.speed[mode]);
        if (auto* text = host_.Control<CStaticText>(id::kSpeedText))
            text->SetCaption(QString::number(speed->GetPos() + 1));
    }
    if (auto* brightness = host_.Control<CSliderControl>(id::kBrightness)) {
        PlaceSlider(brightness, lighting.brightness[mode]);
        if (auto* text = host_.Control<CStaticText>(id::kBrightnessText))
            text->SetCaption(BrightnessText(brightness->GetPos()));
    }
    UiState& ui = host_.Ui();
    // Direction 1 selects the first button and any other value the second.
    ui.radioState = SelectRadio(
        ui.radioState, lighting.direction[mode] == 1 ? id::kDirectionFirst : id::kDirectionSecond);
}

}  // namespace vantor::mainwnd
