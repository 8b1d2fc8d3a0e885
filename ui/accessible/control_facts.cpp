#include "ui/accessible/control_facts.h"

#include "ui/battery.h"
#include "ui/check_button.h"
#include "ui/color_buttons.h"
#include "ui/combo_button.h"
#include "ui/image_button.h"
#include "ui/key_capture_field.h"
#include "ui/level_slider.h"
#include "ui/link_button.h"
#include "ui/list_views.h"
#include "ui/power_manage_button.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"
#include "ui/static_controls.h"
#include "ui/tab_control.h"
#include "ui/vscroll_bar.h"

namespace vantor {
namespace {

using Action = QAccessibleActionInterface;

void SetRange(ControlFacts& f, double value, double minimum, double maximum) {
    f.hasValue = true;
    f.value = value;
    f.minimum = minimum;
    f.maximum = maximum;
}

// A check button is a check box, a section title (it takes no pointer), or
// a panel header: a button that opens and closes what lies under it, which
// is a header because a click changes more than the button itself.
void CheckFacts(const CCheckButton& c, ControlFacts& f) {
    f.caption = c.GetText();
    if (!c.IsMouseEnabled()) {
        f.role = QAccessible::Heading;
        return;
    }
    if (c.RepaintsWindow()) {
        f.role = QAccessible::Button;
        f.expandable = true;
        f.expanded = c.checked;
        f.action = Action::pressAction();
        return;
    }
    f.role = QAccessible::CheckBox;
    f.checkable = true;
    f.checked = c.checked;
    f.action = Action::toggleAction();
}

void ComboFacts(const CComboButton& c, ControlFacts& f) {
    f.role = QAccessible::ComboBox;
    f.caption = c.GetText();
    f.valueText = c.displayText;
    f.hasPopup = true;
    f.expandable = true;
    f.expanded = c.popupOpen;
    f.disabled = f.disabled || c.locked;
    f.action = Action::showMenuAction();
}

void RadioFacts(const CRadioButton& c, ControlFacts& f) {
    f.role = QAccessible::RadioButton;
    f.caption = c.GetText();
    f.checkable = true;
    f.action = Action::pressAction();
    if (const auto* dpi = dynamic_cast<const CDPIRadioButton*>(&c)) {
        // The plate of a DPI level: its figure, checked while it is the
        // mouse's current level.
        f.checked = dpi->current;
        f.valueText = QString::number(dpi->value * 50);
        return;
    }
    f.checked = c.IsSelected();
}

void TabFacts(const CTabControl& c, ControlFacts& f) {
    f.role = QAccessible::PageTab;
    f.caption = c.caption;
    const int look = c.CurrentLook();
    f.selected = look == CTabControl::kSelected || look == CTabControl::kSelectedHover;
    f.action = Action::pressAction();
}

}  // namespace

ControlFacts FactsOf(const CControlBase& c) {
    ControlFacts f;
    f.disabled = c.IsDisabled();
    f.invisible = !c.IsDisplayed();
    f.caption = c.GetText();
    if (const auto* check = dynamic_cast<const CCheckButton*>(&c)) {
        CheckFacts(*check, f);
    } else if (const auto* combo = dynamic_cast<const CComboButton*>(&c)) {
        ComboFacts(*combo, f);
    } else if (const auto* radio = dynamic_cast<const CRadioButton*>(&c)) {
        RadioFacts(*radio, f);
    } else if (const auto* tab = dynamic_cast<const CTabControl*>(&c)) {
        TabFacts(*tab, f);
    } else if (const auto* colourCheck = dynamic_cast<const CColorSelectCheckButton*>(&c)) {
        f.role = QAccessible::CheckBox;
        f.checkable = true;
        f.checked = colourCheck->selected;
        f.action = Action::toggleAction();
    } else if (dynamic_cast<const CColorSelectButton*>(&c) != nullptr ||
               dynamic_cast<const CImageButton*>(&c) != nullptr) {
        f.role = QAccessible::Button;
        f.caption = c.GetText();
        f.action = Action::pressAction();
    } else if (dynamic_cast<const CLinkButton*>(&c) != nullptr) {
        f.role = QAccessible::Link;
        f.caption = c.GetText();
        f.action = Action::pressAction();
    } else if (const auto* slider = dynamic_cast<const CSliderControl*>(&c)) {
        f.role = QAccessible::Slider;
        SetRange(f, slider->GetPos(), 0, std::max<int>(0, int(slider->Stops().size()) - 1));
    } else if (const auto* bar = dynamic_cast<const CVerticalSliderControl*>(&c)) {
        // A DPI bar: the step of its level; the shown one opens the value
        // dialog when pressed.
        f.role = QAccessible::Slider;
        SetRange(f, bar->level, 0, std::max(0, bar->Count() - 1));
        if (dynamic_cast<const CDPIValueShowControl*>(&c) != nullptr)
            f.action = Action::pressAction();
    } else if (const auto* dial = dynamic_cast<const CPowerManageButton*>(&c)) {
        f.role = QAccessible::Dial;
        SetRange(f, dial->selectedMinutes, 3, 10);
        f.valueText = QString::number(dial->selectedMinutes);
    } else if (const auto* scroll = dynamic_cast<const CVScrollBar*>(&c)) {
        f.role = QAccessible::ScrollBar;
        SetRange(f, scroll->Pos(), 0, scroll->Range());
    } else if (dynamic_cast<const CListViewBase*>(&c) != nullptr) {
        f.role = QAccessible::List;
    } else if (const auto* battery = dynamic_cast<const CBattery*>(&c)) {
        f.role = QAccessible::ProgressBar;
        f.readOnly = true;
        const int level = battery->mode == 1 ? battery->chargeLevel : battery->level;
        SetRange(f, level, 0, 100);
        f.valueText = QStringLiteral("%1%").arg(level);
    } else if (const auto* field = dynamic_cast<const CKeyCaptureField*>(&c)) {
        // A toggle button, checked while it waits for the key; what it
        // shows (the key or a hint) is its value.
        f.role = QAccessible::Button;
        f.checkable = true;
        f.checked = field->Armed();
        f.caption = field->Caption();
        f.valueText = field->Caption();
        f.action = Action::pressAction();
    } else if (const auto* text = dynamic_cast<const CStaticText*>(&c)) {
        f.role = QAccessible::StaticText;
        f.caption = text->Caption();
        f.readOnly = true;
    }
    // A CStaticImage, or a kind this file does not know, keeps NoRole.
    return f;
}

}  // namespace vantor
