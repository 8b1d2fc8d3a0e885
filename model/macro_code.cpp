/*
 * Adds language entry 190 to macro names and strips it again.
 */
#include "model/macro_code.h"

namespace vantor {

std::u16string macroAssignmentName(const LanguageTable& language, std::u16string_view macroName) {
    std::u16string name = language[kMacroAssignmentPrefixEntry];
    name += macroName;
    return name;
}

std::optional<std::u16string> macroNameOfAssignment(const LanguageTable& language,
                                                    std::u16string_view assignmentName) {
    const std::size_t prefix = language[kMacroAssignmentPrefixEntry].size();
    // Only the prefix's length is checked, not its characters; a name exactly as long as the
    // prefix yields an empty string, not none.
    if (assignmentName.size() < prefix)
        return std::nullopt;
    return std::u16string(assignmentName.substr(prefix));
}

}  // namespace vantor
