// The lighting page: the effect menu, the speed and brightness sliders, the
// direction buttons and the colour choices of the current effect. Each
// effect keeps its own values in the profile, so the page always edits the
// current effect's and switching effects shows the others' again. Every rule
// is the one vantorctl calls.
//
// A colour choice waits the desktop's double-click interval (its own timer,
// 1-8) before a single click toggles it, so that a double click, however
// slow the desktop allows it to be, opens the palette instead.
#pragma once

#include "mainwnd/pages/page_host.h"

namespace vantor {
struct PopupSelection;
}

namespace vantor::mainwnd {

class LightingPage {
public:
    explicit LightingPage(PageHost& host);

    void Refresh();

private:
    void RouteEffectMenu();
    void RouteColourChoices();
    void OnEffectBoxClicked();
    void OnEffectMenuClosed();
    void CloseEffectMenu();
    void OnEffectChosen(int box, const PopupSelection* chosen);
    void OnSlider(int slider, int position, LParam action);
    void OnDirectionClicked();
    void OnColourChoice(int choice, int action);
    void ToggleColourChoice(int choice);
    void OpenColourPalette(int choice);
    void ShowEffectControls(int effect);
    void RefreshEffectValues(int effect);

    PageHost& host_;
    int doubleClickedChoice_ = -1;          // its closing release is no click
    bool effectMenuClosedOverBox_ = false;  // the click on the box only closed it
};

}  // namespace vantor::mainwnd
