// config.ini: a "[Setting]" line, then one "key=value" line per AppConfig pair
// in pair order; UTF-16LE with a byte-order mark and line-feed line ends.
// Keys are kept as read, never compared.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "model/app_config.h"

namespace vantor {

inline constexpr int kConfigLineCount = 1 + kConfigPairCount;

enum class ConfigReadError {
    None,
    CannotOpen,    // missing, or the open failed
    Unreadable,    // present, but not a regular file or this user may not read it
    TooLarge,      // larger than any configuration the program writes
    Empty,         // nothing at all after the byte-order mark
    BadHeader,     // first line not exactly "[Setting]"
    BadLine,       // a line without "=", with "=" first, or with an empty value
    TooManyLines,  // an 18th pair line follows the 17 pairs
};

struct ConfigReadResult {
    ConfigReadError error = ConfigReadError::None;
    int line = 0;       // 1-based line of the fault; 0 when not about one line
    int pairsRead = 0;  // pair lines taken from the file

    explicit operator bool() const { return error == ConfigReadError::None; }
};

std::u16string_view describeConfigError(ConfigReadError error);

// The whole file text after the byte-order mark.
std::u16string formatAppConfig(const AppConfig& config);

// Writes the whole file (create or replace); the old file stays unless every
// byte reached the disk. Returns whether the file was written.
bool writeAppConfig(const AppConfig& config, const std::filesystem::path& path);

// The same, but leaves a file that already holds exactly this text alone.
bool updateAppConfigFile(const AppConfig& config, const std::filesystem::path& path);

// Reads the pairs in file order into `out`. A file with fewer than 17 pair
// lines is read successfully and the pairs it lacks keep what `out` held (the
// caller passes the defaults). On failure `out` is left exactly as it was.
ConfigReadResult parseAppConfigFile(const std::filesystem::path& path, AppConfig& out);

}  // namespace vantor
