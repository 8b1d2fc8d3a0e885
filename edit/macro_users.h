// The buttons that use a macro of the library. A button holds a macro by
// name, and the name is matched against the first set, the one downloaded
// to the mouse. Renaming or deleting a macro of that set, or deleting the set
// itself, would leave such buttons to lose their macro at the next write, or
// to take a same-named macro of whatever set comes first then. These rules
// say which buttons of which profiles a change affects, so the user can be
// asked first, and take the macro from exactly those buttons, so no button
// is ever bound to another macro than the one chosen for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/language_table.h"
#include "device/device_protocol.h"
#include "edit/edit_result.h"
#include "macro/macro_library.h"
#include "model/settings_model.h"

namespace vantor::edit {

// A button of a profile, both 0-based.
struct ButtonRef {
    int profile = 0;
    int button = 0;
    friend bool operator==(const ButtonRef&, const ButtonRef&) = default;
};

// Buttons of every profile, in profile then button order, that lose their
// macro when macro `oldName` of set `set` is renamed to `newName`: those
// holding the old name, and those holding the new name, which would
// otherwise take the renamed macro. None outside the first set.
std::vector<ButtonRef> buttonsLosingMacroOnRename(const ProfileStore& store,
                                                  const MacroLibrary& library, std::size_t set,
                                                  std::u16string_view oldName,
                                                  std::u16string_view newName,
                                                  const LanguageTable& language);
// ... when macro `name` of set `set` is deleted.
std::vector<ButtonRef> buttonsLosingMacroOnDelete(const ProfileStore& store,
                                                  const MacroLibrary& library, std::size_t set,
                                                  std::u16string_view name,
                                                  const LanguageTable& language);
// ... when set `set` is deleted: for the first set, every macro button, since
// the set that follows would otherwise give them its own macros.
std::vector<ButtonRef> buttonsLosingMacroOnSetDelete(const ProfileStore& store, std::size_t set);

// Takes the macro from these buttons: each becomes the no-function button
// (language entry 34, code 00 00 00, its macro copy emptied). The profile
// files are to be saved, and the keys written when the current profile lost
// one.
EditResult releaseMacroButtons(ProfileStore& store, const std::vector<ButtonRef>& buttons,
                               const LanguageTable& language);

// Brings the macro buttons of `profile` into the form the mouse is given,
// as every write and every seeding of the device image needs them: a button
// naming a macro the device list lacks (deleted or renamed since) loses its
// assignment (language entry 34, code 00 00 00, macro copy emptied), and
// every other macro button takes the code of its slot, slots numbered in
// button order. The profile file is to be saved when a button changed; no
// group is flagged, since the apply that follows sends this same form.
// Run by every caller before DeviceProtocol::Apply or SeedDeviceImage.
EditResult reconcileMacroButtons(ProfileSettings& profile, const MacroContext& macros);

// For the command line: `profile 1 "Office" button 3, profile 2 "Game" button 5`.
std::string describeButtons(const ProfileStore& store, const std::vector<ButtonRef>& buttons);

}  // namespace vantor::edit
