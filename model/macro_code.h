// Key codes of macro assignments. While a profile is edited a macro button
// holds type 0x90 with the macro's set index and its index within the set;
// when the assignments are sent, data1 and data2 become the download form:
// low nibble = download number + 1, high nibble = loop type, data2 = loop
// count for loop type 2, else 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/language_table.h"
#include "macro/macro.h"
#include "model/key_code.h"

namespace vantor {

// Language entry that prefixes the name of every macro assignment.
inline constexpr int kMacroAssignmentPrefixEntry = 190;
// Language entry of the no-function name.
inline constexpr int kNoFunctionNameEntry = 34;
// Loop type whose macro repeats loop-count times.
inline constexpr std::uint8_t kLoopTypeCounted = Macro::kLoopCounted;

// The form held while editing.
constexpr KeyCode editingMacroCode(std::uint8_t setIndex, std::uint8_t macroIndex) {
    return KeyCode{keytype::kMacro, setIndex, macroIndex};
}

// The form sent to the mouse. downloadNumber counts the distinct macros from 0
// in the order buttons 1-7 first reference them.
constexpr KeyCode sentMacroCode(int downloadNumber, std::uint8_t loopType, std::uint8_t loopCount) {
    return KeyCode{keytype::kMacro,
                   static_cast<std::uint8_t>(((downloadNumber + 1) & 0x0F) | (loopType << 4)),
                   loopType == kLoopTypeCounted ? loopCount : std::uint8_t{0}};
}

// The display name of a macro assignment: language entry 190, then the name.
std::u16string macroAssignmentName(const LanguageTable& language, std::u16string_view macroName);

// The macro name inside a macro assignment's display name: the name without
// as many leading characters as language entry 190 has. None when the name is
// shorter than that.
std::optional<std::u16string> macroNameOfAssignment(const LanguageTable& language,
                                                    std::u16string_view assignmentName);

}  // namespace vantor
