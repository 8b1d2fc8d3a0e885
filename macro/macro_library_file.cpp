/*
 * Turns a MacroLibrary into the .mlf text and back, and wraps loading with the rules for the main
 * library, damage notices and import. Writing builds the whole text in memory with
 * formatMacroLibrary, and saveMacroLibrary then hands it to the file in one call. Reading first
 * checks the file's size and readability. LibraryParser then reads line by line, appending each
 * set and macro to the library as soon as its name is read. Any failure clears the library, so
 * callers never see a partly read one.
 */
#include "macro/macro_library_file.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "app/readable_file.h"
#include "app/stdio_file_ex.h"
#include "app/text.h"

namespace vantor {

namespace {

constexpr std::u16string_view kHeader = u"[MacroLibrary]";

// An empty name is stored as one space so that valueLine's EmptyValue check never refuses a saved
// file; it loads back as " ", not as an empty name.
std::u16string storedName(std::u16string_view name) {
    return name.empty() ? std::u16string(u" ") : singleLine(name);
}

void appendLine(std::u16string& out, std::u16string_view a, std::u16string_view b = {},
                std::u16string_view c = {}, std::u16string_view d = {}) {
    // The unused pieces default to empty views and add nothing, so every call ends in exactly one
    // line feed.
    out.append(a).append(b).append(c).append(d).push_back(u'\n');
}

void appendMacro(std::u16string& out, std::size_t index, const Macro& m) {
    const std::u16string i = formatDecimal(static_cast<std::int64_t>(index));
    // Each macro's lines carry its index within the set, but the reader ignores keys and relies on
    // this line order alone.
    appendLine(out, u"\t\tMacroKey", i, u"Name=", storedName(m.name));
    appendLine(out, u"\t\t\tMacroKey", i, u"LoopType=", formatDecimal(m.loopType));
    appendLine(out, u"\t\t\tMacroKey", i, u"LoopNum=", formatDecimal(m.loopCount));
    appendLine(out, u"\t\t\tMacroActionNum=", formatDecimal(m.usedCount()));
    appendLine(out, u"\t\t\tMacroCommandActionNum=", formatDecimal(m.commandCount));
    out += u"\t\t\tAllAction=";
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    // Every element of m.actions is written, used or not, as two hex digits per byte, high nibble
    // first (0xF6 becomes "F6"). So the line's length does not depend on usedCount.
    for (const MacroAction& a : m.actions) {
        for (std::uint8_t b : a.bytes) {
            out.push_back(kDigits[b >> 4]);
            out.push_back(kDigits[b & 0x0F]);
        }
    }
    out.push_back(u'\n');
}

// ---- reading --------------------------------------------------------------

struct Failure {
    // The fault, and the 1-based number of the line being read when it happened.
    MacroFileError error;
    int line;
};

// Reads one line at a time into line_. value_ is the offset just past the current line's first
// "=", and lineNo_ counts the lines asked for, so each failure can name its line.
class LibraryParser {
public:
    explicit LibraryParser(CStdioFileEx& file) : file_(file) {}

    // Each set and macro is appended before its remaining lines are read, so a failure returns
    // with a partial library that loadMacroLibrary then clears. A count of zero or less reads no
    // sets or macros.
    std::optional<Failure> parse(MacroLibrary& library) {
        if (!next())
            return fail(MacroFileError::Truncated);
        if (line_ != kHeader)
            return fail(MacroFileError::BadHeader);
        if (auto f = valueLine())
            return f;
        const std::int32_t setCount = decimal();
        for (std::int32_t s = 0; s < setCount; ++s) {
            if (auto f = valueLine())
                return f;
            MacroSet& set = library.appendSet(value());
            if (auto f = valueLine())
                return f;
            const std::int32_t macroCount = decimal();
            for (std::int32_t k = 0; k < macroCount; ++k) {
                if (auto f = valueLine())
                    return f;
                if (auto f = readMacro(set.appendMacro(value())))
                    return f;
            }
        }
        return std::nullopt;  // anything after the last macro is not read
    }

private:
    // Loop type, loop count and command count are cast to uint8_t, keeping the low 8 bits (300
    // becomes 44). The action count is clamped instead: 400 becomes 336 and -5 becomes 0.
    std::optional<Failure> readMacro(Macro& m) {
        if (auto f = valueLine())
            return f;
        m.loopType = static_cast<std::uint8_t>(decimal());
        if (auto f = valueLine())
            return f;
        m.loopCount = static_cast<std::uint8_t>(decimal());
        if (auto f = valueLine())
            return f;
        m.actionCount = std::clamp<std::int64_t>(decimal(), 0, Macro::kSlotCount);
        if (auto f = valueLine())
            return f;
        m.commandCount = static_cast<std::uint8_t>(decimal());
        if (auto f = valueLine())
            return f;
        // The value must be exactly 2688 characters. Slot a, byte b then sits at offset 8a + 2b,
        // so slot 2's byte 1 is read from characters 18 and 19.
        if (line_.size() - value_ != kMacroAllActionLength)
            return fail(MacroFileError::BadActionLength);
        const std::u16string_view hex = std::u16string_view(line_).substr(value_);
        for (std::size_t a = 0; a < Macro::kSlotCount; ++a)
            for (std::size_t b = 0; b < 4; ++b)
                m.actions[a].bytes[b] =
                    static_cast<std::uint8_t>(parseHex(hex.substr(8 * a + 2 * b, 2)));
        return std::nullopt;
    }

    bool next() {
        ++lineNo_;
        return file_.ReadString(line_);
    }
    Failure fail(MacroFileError e) const { return Failure{e, lineNo_}; }

    // Reads the next line and finds the value after its first "=".
    std::optional<Failure> valueLine() {
        if (!next())
            return fail(MacroFileError::Truncated);
        const std::size_t eq = line_.find(u'=');
        if (eq == std::u16string::npos)
            return fail(MacroFileError::MissingEquals);
        // A line such as "Name=" ends at its "=" and is refused. value_ keeps its old offset on
        // any failure.
        if (eq + 1 >= line_.size())
            return fail(MacroFileError::EmptyValue);
        value_ = eq + 1;
        return std::nullopt;
    }
    std::u16string value() const { return line_.substr(value_); }
    std::int32_t decimal() const { return parseDecimal(std::u16string_view(line_).substr(value_)); }

    CStdioFileEx& file_;
    std::u16string line_;
    std::size_t value_ = 0;
    int lineNo_ = 0;
};

}  // namespace

std::u16string_view describeMacroFileError(MacroFileError error) {
    switch (error) {
        case MacroFileError::None:
            return u"no error";
        case MacroFileError::CannotOpen:
            return u"the file is missing or cannot be opened";
        case MacroFileError::Unreadable:
            return u"the file is not a regular file or this user may not read it";
        case MacroFileError::TooLarge:
            return u"the file is larger than 32 MiB, far more than any macro library";
        case MacroFileError::BadHeader:
            return u"the first line is not \"[MacroLibrary]\"";
        case MacroFileError::MissingEquals:
            return u"a line has no \"=\"";
        case MacroFileError::EmptyValue:
            return u"a line has nothing after its \"=\"";
        case MacroFileError::BadActionLength:
            return u"an action line does not hold 2688 hex digits";
        case MacroFileError::Truncated:
            return u"the file ends before its last macro";
    }
    return u"unknown error";
}

std::u16string formatMacroLibrary(const MacroLibrary& library) {
    // The set and macro counts size the reserve: 2 sets holding 20 macros in all ask for 64 + 128
    // + 2848 x 20 characters.
    std::size_t macros = 0;
    for (const MacroSet& set : library.sets())
        macros += set.macroCount();
    std::u16string out;
    // About 2800 characters a macro, almost all of them its action line.
    out.reserve(64 + 64 * library.setCount() + (kMacroAllActionLength + 160) * macros);
    appendLine(out, kHeader);
    appendLine(out, u"MacroSetNum=", formatDecimal(static_cast<std::int64_t>(library.setCount())));
    std::size_t s = 0;
    for (const MacroSet& set : library.sets()) {
        const std::u16string si = formatDecimal(static_cast<std::int64_t>(s++));
        appendLine(out, u"\tMacroSet", si, u"Name=", storedName(set.name));
        appendLine(out, u"\t\tMacroKeyNum=",
                   formatDecimal(static_cast<std::int64_t>(set.macroCount())));
        // Macro indices restart at 0 in each set, while s counts sets across the whole library.
        std::size_t k = 0;
        for (const Macro& m : set.macros())
            appendMacro(out, k++, m);
    }
    return out;
}

bool saveMacroLibrary(const MacroLibrary& library, const std::filesystem::path& path) {
    CStdioFileEx file;
    if (!file.Open(path, CStdioFileEx::kOpenForWrite))
        return false;
    // A failed write aborts the file, and a failed close also comes back as false.
    if (!file.WriteString(formatMacroLibrary(library))) {
        file.Abort();
        return false;
    }
    return file.Close();
}

MacroFileResult loadMacroLibrary(MacroLibrary& library, const std::filesystem::path& path) {
    // Cleared before any check, so every early return below leaves the library empty.
    library.clear();
    MacroFileResult result;
    CStdioFileEx file;
    if (const FileCheck check = checkReadableFile(path, kMaxMacroLibraryBytes);
        check != FileCheck::Readable) {
        // Missing maps to CannotOpen, TooLarge to itself, and any other refused check to
        // Unreadable.
        result.error = check == FileCheck::TooLarge  ? MacroFileError::TooLarge
                       : check == FileCheck::Missing ? MacroFileError::CannotOpen
                                                     : MacroFileError::Unreadable;
        return result;
    }
    if (!file.Open(path, CStdioFileEx::kOpenForRead)) {
        result.error = MacroFileError::CannotOpen;
        return result;
    }
    LibraryParser parser(file);
    // The parser may have appended sets before it failed; they are cleared so that only a whole
    // file is ever kept.
    if (const auto failure = parser.parse(library)) {
        library.clear();
        result.error = failure->error;
        result.line = failure->line;
    }
    return result;
}

MacroFileResult loadMainMacroLibrary(MacroLibrary& library, const std::filesystem::path& path) {
    MacroFileResult result = loadMacroLibrary(library, path);
    // A successful load writes nothing, and neither does Unreadable; every other failure goes on
    // to keep and replace the file.
    if (result || result.error == MacroFileError::Unreadable)
        return result;
    std::error_code ec;
    // symlink_status does not follow a link, so a link to nothing still counts as present; a
    // failed query leaves present false.
    const bool present = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    if (present)
        result.keptCopy = keepDamagedFile(path, kMaxMacroLibraryBytes);
    result.keptDamaged = !result.keptCopy.empty();
    // A missing file (present is false) skips the copy and gets an empty library written. A
    // present file whose copy failed returns here unchanged.
    if (present && !result.keptDamaged)
        return result;  // what cannot be kept is not overwritten
    result.rewritten = saveMacroLibrary(library, path);
    return result;
}

std::string macroDamageNotice(const MacroFileResult& result, const std::filesystem::path& path) {
    // A success, and a load that failed with CannotOpen or Unreadable, give an empty notice.
    if (result || result.error == MacroFileError::CannotOpen ||
        result.error == MacroFileError::Unreadable)
        return {};
    std::string text =
        path.string() + " was damaged (" + toUtf8(describeMacroFileError(result.error));
    if (result.line > 0)
        text += ", line " + std::to_string(result.line);
    text += "); ";
    if (result.keptCopy.empty())
        return text + "no copy could be kept, so it was left as it is";
    return text + describeKeptFile(result.keptCopy) + "; an empty library replaces it";
}

MacroFileResult importMacroLibrary(MacroLibrary& working, const std::filesystem::path& importPath,
                                   const std::filesystem::path& libraryPath) {
    // Loading into a local library leaves `working` untouched when the import fails; only a file
    // that loads replaces it and is saved to libraryPath.
    MacroLibrary imported;
    MacroFileResult result = loadMacroLibrary(imported, importPath);
    if (!result)
        return result;
    working = std::move(imported);
    result.rewritten = saveMacroLibrary(working, libraryPath);
    return result;
}

}  // namespace vantor
