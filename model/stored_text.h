// How a text value goes into a line of the profile or configuration file: line
// breaks become spaces, so a value can never split its line, and it is cut to
// a length no real name or path reaches, so every file the program writes
// stays within the size its readers accept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/text.h"

namespace vantor {

inline constexpr std::size_t kMaxStoredTextLength = 4096;
// Largest profile or configuration file the readers take; a file the writers
// produce stays far below it (about 40 texts of at most 4096 characters).
inline constexpr std::uintmax_t kMaxSettingsFileBytes = 1024 * 1024;

inline std::u16string storedText(std::u16string_view text) {
    return singleLine(text.substr(0, kMaxStoredTextLength));
}

}  // namespace vantor
