// Puts a slider's thumb on a stored position, held to the slider's stops (a
// damaged file may hold a position the slider does not have).
#pragma once

#include <algorithm>

#include "ui/slider_control.h"

namespace vantor::mainwnd {

inline void PlaceSlider(CSliderControl* slider, int position) {
    const int last = static_cast<int>(slider->Stops().size()) - 1;
    if (last >= 0)
        slider->SetPos(std::clamp(position, 0, last));
}

}  // namespace vantor::mainwnd
