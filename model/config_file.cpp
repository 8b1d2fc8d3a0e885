/*
 * Turns an AppConfig into config.ini text and reads that text back. formatAppConfig() writes the
 * "[Setting]" header and one key=value line per pair in array order, and both writers pass that
 * text to the text-file helpers. parseAppConfigFile() checks the file, requires the header, and
 * fills pairs by position into a copy of out, assigning out only after every line has parsed; keys
 * are not matched against the known names.
 */
#include "model/config_file.h"

#include <system_error>

#include "app/readable_file.h"
#include "app/stdio_file_ex.h"
#include "model/stored_text.h"
#include "model/text_file_update.h"

namespace vantor {

namespace {

constexpr std::u16string_view kHeader = u"[Setting]";

}  // namespace

std::u16string_view describeConfigError(ConfigReadError error) {
    switch (error) {
        case ConfigReadError::None:
            return u"read";
        case ConfigReadError::CannotOpen:
            return u"the file is missing or cannot be opened";
        case ConfigReadError::Unreadable:
            return u"the file is not a regular file or this user may not read it";
        case ConfigReadError::TooLarge:
            return u"the file is larger than any configuration file";
        case ConfigReadError::Empty:
            return u"the file is empty";
        case ConfigReadError::BadHeader:
            return u"the first line is not \"[Setting]\"";
        case ConfigReadError::BadLine:
            return u"a line is not key=value with a non-empty value";
        case ConfigReadError::TooManyLines:
            return u"the file has more than 17 settings";
    }
    return u"unknown error";
}

std::u16string formatAppConfig(const AppConfig& config) {
    std::u16string out;
    out.reserve(1024);
    out += kHeader;
    out += u'\n';
    for (const ConfigPair& pair : config.pairs) {
        out += storedText(pair.key);
        out += u'=';
        out += storedText(pair.value);
        out += u'\n';
    }
    return out;
}

bool writeAppConfig(const AppConfig& config, const std::filesystem::path& path) {
    return writeTextFile(path, formatAppConfig(config));
}

bool updateAppConfigFile(const AppConfig& config, const std::filesystem::path& path) {
    return updateTextFile(path, formatAppConfig(config));
}

ConfigReadResult parseAppConfigFile(const std::filesystem::path& path, AppConfig& out) {
    ConfigReadResult result;
    if (const FileCheck check = checkReadableFile(path, kMaxSettingsFileBytes);
        check != FileCheck::Readable) {
        // Missing becomes CannotOpen, a size over kMaxSettingsFileBytes TooLarge, and every other
        // check result Unreadable.
        result.error = check == FileCheck::TooLarge  ? ConfigReadError::TooLarge
                       : check == FileCheck::Missing ? ConfigReadError::CannotOpen
                                                     : ConfigReadError::Unreadable;
        return result;
    }
    CStdioFileEx file;
    if (!file.Open(path, CStdioFileEx::kOpenForRead)) {
        result.error = ConfigReadError::CannotOpen;
        return result;
    }
    std::u16string line;
    if (!file.ReadString(line)) {
        result.error = ConfigReadError::Empty;
        return result;
    }
    result.line = 1;
    if (line != kHeader) {
        result.error = ConfigReadError::BadHeader;
        return result;
    }
    // Working on a copy leaves out untouched on any error, and pairs past the last line keep their
    // earlier values: ten setting lines change only pairs 0 to 9.
    AppConfig parsed = out;
    while (file.ReadString(line)) {
        ++result.line;
        if (result.pairsRead == kConfigPairCount) {
            result.error = ConfigReadError::TooManyLines;
            return result;
        }
        const std::size_t eq = line.find(u'=');
        // Rejects empty lines, lines without '=', an empty key as in "=1" and an empty value as in
        // "Sensor="; only the first '=' splits, so a value may contain '='.
        if (eq == std::u16string::npos || eq == 0 || eq + 1 == line.size()) {
            result.error = ConfigReadError::BadLine;
            return result;
        }
        ConfigPair& pair = parsed.pairs[static_cast<std::size_t>(result.pairsRead++)];
        pair.key = line.substr(0, eq);
        pair.value = line.substr(eq + 1);
    }
    // 0 marks success; errors after the header line leave the failing line's number.
    result.line = 0;
    out = std::move(parsed);
    return result;
}

}  // namespace vantor
