/*
 * Reads the language selector and the language files. LoadLanguage takes the selector from the
 * first folder where it opens and derives a file name from its value. It then tries that file in
 * each folder in order until one has the header, and gathers every failure into one problem text.
 * Each file is size-checked before it is opened, so oversized files are never read. Entries fill
 * the table line by line until the first malformed line, and the font is chosen from entry 0 only
 * after a read succeeds.
 */
#include "app/language_loader.h"

#include <system_error>

#include "app/readable_file.h"
#include "app/stdio_file_ex.h"
#include "app/text.h"

namespace vantor {

namespace {

constexpr std::u16string_view kSelectorHeader = u"[ChangeLanguage]";
constexpr std::u16string_view kLanguageHeader = u"[Setting]";
// The selector holds two short lines; a language file some 500 short entries.
// Anything far larger is not one of them and is not read into memory.
constexpr std::uintmax_t kMaxLanguageSelectorBytes = 64 * 1024;
constexpr std::uintmax_t kMaxLanguageFileBytes = 4 * 1024 * 1024;

// The first two lines of the selector; it holds nothing else that matters.
std::vector<std::u16string> readSelectorLines(const std::filesystem::path& path, bool& opened) {
    std::vector<std::u16string> lines;
    CStdioFileEx file;
    // The check short-circuits, so a selector that is too large or unreadable counts as not opened
    // and the search moves on to the next folder.
    opened = checkReadableFile(path, kMaxLanguageSelectorBytes) == FileCheck::Readable &&
             file.Open(path, CStdioFileEx::kOpenForRead);
    if (!opened)
        return lines;
    std::u16string line;
    // Stops after two lines; nothing further in the selector is read.
    while (lines.size() < 2 && file.ReadString(line))
        lines.push_back(line);
    file.Close();
    return lines;
}

bool isFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code form gives false for a missing or unreachable path instead of throwing.
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::u16string languageSelectorValue(const std::vector<std::u16string>& lines) {
    if (lines.empty())
        return {};
    // Without the header the first line itself is the value, so a selector holding just "EN" picks
    // the English file.
    if (lines[0] != kSelectorHeader)
        return lines[0];
    if (lines.size() < 2)
        return {};
    const std::u16string& entry = lines[1];
    const std::size_t eq = entry.find(u'=');
    // Requires both a key and a value: "Lan=EN" gives "EN", while "=EN" or "Lan=" returns the
    // whole line.
    if (eq != std::u16string::npos && eq >= 1 && eq + 1 < entry.size())
        return entry.substr(eq + 1);
    return entry;
}

const char* languageFileNameFor(std::u16string_view selectorValue) {
    // Exact match only: "en" or "EN " picks the general file.
    return selectorValue == u"EN" ? kEnglishLanguageFileName : kLanguageFileName;
}

bool readLanguageFile(const std::filesystem::path& path, LanguageTable& table,
                      LanguageLoadInfo* info) {
    if (const FileCheck check = checkReadableFile(path, kMaxLanguageFileBytes);
        check != FileCheck::Readable) {
        if (info)
            info->problem = "cannot read " + path.string() + ": " + describeFileCheck(check);
        return false;
    }
    CStdioFileEx file;
    if (!file.Open(path, CStdioFileEx::kOpenForRead)) {
        if (info)
            info->problem = "cannot open " + path.string();
        return false;
    }
    std::u16string line;
    if (!file.ReadString(line) || line != kLanguageHeader) {
        if (info)
            info->problem = path.string() +
                            ": the first line is not \"[Setting]\" (a language file is "
                            "UTF-16LE text with a byte-order mark)";
        return false;
    }
    int lineNumber = 1;
    int entries = 0;
    int stopLine = 0;
    // A read error ends the file like its end does: the entries read so far stay.
    while (file.ReadString(line)) {
        ++lineNumber;
        const std::size_t eq = line.find(u'=');
        // A blank line, for example, ends loading here; the entries before it stay and the
        // function still returns true.
        if (eq == std::u16string::npos || eq == 0 || eq + 1 == line.size()) {
            stopLine = lineNumber;
            break;
        }
        ++entries;
        // Numbers outside 0 to kEntryCount-1 are still counted in entries but are not stored.
        const std::int32_t number = parseDecimal(std::u16string_view(line).substr(0, eq));
        if (number >= 0 && number < LanguageTable::kEntryCount)
            table.set(number, line.substr(eq + 1));
    }
    file.Close();
    if (info) {
        info->languagePath = path;
        info->entriesRead = entries;
        info->stopLine = stopLine;
        info->problem.clear();
    }
    return true;
}

bool LoadLanguage(const std::vector<std::filesystem::path>& folders, int scaleFactor,
                  LanguageTable& table, UiFont& font, LanguageLoadInfo* info) {
    table.clear();
    font = UiFont{};
    LanguageLoadInfo local;
    // Writes go to the caller's info when one is given and to a local otherwise, so the code below
    // needs no null checks; the reset keeps stale fields from surviving.
    LanguageLoadInfo& out = info ? *info : local;
    out = LanguageLoadInfo{};

    for (const auto& folder : folders) {
        if (folder.empty())
            continue;  // not the working folder
        const auto path = folder / kLanguageSelectorFileName;
        bool opened = false;
        const auto lines = readSelectorLines(path, opened);
        if (opened) {
            out.selectorPath = path;
            out.selectorValue = languageSelectorValue(lines);
            break;
        }
    }

    const char* name = languageFileNameFor(out.selectorValue);
    std::string problems;
    for (const auto& folder : folders) {
        if (folder.empty())
            continue;
        const auto path = folder / name;
        if (!isFile(path))
            continue;
        LanguageLoadInfo attempt;
        if (readLanguageFile(path, table, &attempt)) {
            // The attempt replaces out wholesale, so the selector fields found earlier are saved
            // first and put back after.
            const auto selectorPath = std::move(out.selectorPath);
            const auto selectorValue = std::move(out.selectorValue);
            out = std::move(attempt);
            out.selectorPath = selectorPath;
            out.selectorValue = selectorValue;
            // Only a successful read sets the font, taken from entry 0 of the filled table.
            font = uiFontForLanguage(table[0], scaleFactor);
            return true;
        }
        // Failures are joined with "; "; when no folder holds the file at all, the message says
        // that instead.
        problems += (problems.empty() ? "" : "; ") + attempt.problem;
    }
    out.problem =
        problems.empty() ? std::string("no ") + name + " in any language folder" : problems;
    return false;
}

}  // namespace vantor
