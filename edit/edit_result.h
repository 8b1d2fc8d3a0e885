// EditResult: what a setting rule did to the settings. Either it was refused,
// with one line saying what is wrong and what is allowed, and nothing at all
// was changed; or it tells which command groups now need writing to the mouse
// and which files need saving.
#pragma once

#include <string>

#include "device/device_protocol.h"

namespace vantor::edit {

// Why a rule refused; the window picks its notice text from this, the command
// line prints the message.
enum class Refusal {
    None,
    OutOfRange,          // a number or index outside what the setting allows
    LastEnabledLevel,    // the last enabled DPI level cannot be disabled
    DpiNotOnSensor,      // the sensor has no step with that DPI
    UnknownSensor,       // no DPI step table for this sensor
    LastPrimaryClick,    // no button would keep the left click
    NotFirstMacroSet,    // only the first macro set's macros reach the mouse
    NotForEffect,        // the current lighting effect has no such setting
    LastSelectedColour,  // the effect needs the colours that are selected
    BadName,             // empty, too long, or holding a line break
    CurrentProfile,      // the current profile cannot be removed
    NotShown,            // the profile is not in the shown set
    AllShown,            // every profile is already shown
    FileFailed,          // a file could not be read or written
};

struct EditResult {
    Refusal refusal = Refusal::None;
    std::string message;           // the refusal, one line; empty when accepted
    PendingWrites pending;         // groups to write to the mouse
    bool configChanged = false;    // config.ini must be saved
    bool profilesChanged = false;  // the profile files must be saved now

    bool accepted() const { return refusal == Refusal::None; }

    static EditResult refused(Refusal why, std::string message) {
        EditResult r;
        r.refusal = why;
        r.message = std::move(message);
        return r;
    }
    static EditResult keys() {
        EditResult r;
        r.pending.keys = true;
        return r;
    }
    static EditResult settings() {
        EditResult r;
        r.pending.settings = true;
        return r;
    }
    static EditResult power() {
        EditResult r;
        r.pending.power = true;
        return r;
    }
};

}  // namespace vantor::edit
