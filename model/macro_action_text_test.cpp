/*
 * Table-driven test of actionDisplay over delays, all three movement axes with both signs and
 * their extreme magnitudes, and key press and release markers. Each failure message names byte 0
 * of the failing action.
 */
#include "model/macro_action_text.h"

#include <gtest/gtest.h>

#include "model/key_names.h"

namespace vantor {
namespace {

TEST(MacroActionText, DelaysMovementsAndKeys) {
    struct Case {
        MacroAction action;
        std::u16string text;
        ActionMarker marker;
    };
    // Key cases expect keyName's own result, so they follow the table; the final check keeps that
    // comparison from passing between two empty strings.
    const Case cases[] = {
        {makeDelay(300), u"300ms", ActionMarker::None},
        {makeDelay(0xFFFFFF), u"16777215ms", ActionMarker::None},
        {MacroAction{{0x05, 0, 0, 0x32}}, u"50ms", ActionMarker::None},  // 0-7 read as delays
        {makeMovement(0xE5, 0), u"Move Right 0", ActionMarker::None},
        {makeMovement(0xE5, -10), u"Move Left 10", ActionMarker::None},
        {makeMovement(0xE6, 127), u"Move Down 127", ActionMarker::None},
        {makeMovement(0xE6, -128), u"Move Up 128", ActionMarker::None},
        {makeMovement(0xE7, 3), u"Wheel Down 3", ActionMarker::None},
        {makeMovement(0xE7, -1), u"Wheel Up 1", ActionMarker::None},
        {makeKey(0x41, false), keyName(0x41), ActionMarker::Press},
        {makeKey(0xE0, true), keyName(0xE0), ActionMarker::Release},
    };
    for (const Case& c : cases) {
        const ActionDisplay d = actionDisplay(c.action);
        EXPECT_EQ(d.text, c.text) << "for byte 0 " << int(c.action.bytes[0]);
        EXPECT_EQ(d.marker, c.marker) << "for byte 0 " << int(c.action.bytes[0]);
    }
    EXPECT_FALSE(keyName(0x41).empty());
}

}  // namespace
}  // namespace vantor
