/*
 * Turns one macro action into the action list's text and marker. Delays and movements get no
 * marker; any other action shows the key-name table's entry for byte 0, marked by its release
 * flag.
 */
#include "model/macro_action_text.h"

#include <cstdlib>

#include "app/text.h"
#include "model/key_names.h"

namespace vantor {

ActionDisplay actionDisplay(const MacroAction& action) {
    if (isDelay(action))
        return {formatDecimal(delayMs(action)) + u"ms", ActionMarker::None};
    if (isMovement(action)) {
        const int distance = movementDistance(action);
        const bool negative = distance < 0;
        const char16_t* words = nullptr;
        switch (action.bytes[0]) {
            case macro_code::kMoveX:
                words = negative ? u"Move Left " : u"Move Right ";
                break;
            case macro_code::kMoveY:
                words = negative ? u"Move Up " : u"Move Down ";
                break;
            // Any movement byte other than the X and Y codes is shown as the wheel.
            default:
                words = negative ? u"Wheel Up " : u"Wheel Down ";
                break;
        }
        // The sign only chooses the words and the magnitude is printed, so -10 on X reads "Move
        // Left 10".
        return {words + formatDecimal(std::abs(distance)), ActionMarker::None};
    }
    return {keyName(action.bytes[0]),
            isRelease(action) ? ActionMarker::Release : ActionMarker::Press};
}

}  // namespace vantor
