/*
 * Turns a ProfileSettings into the profile text file and reads that file back. walkProfileLines
 * lists every line in file order, and ProfileWriter and ProfileReader both walk it, so the
 * writer's output and the reader's offsets come from the same list; LineWriter builds the text one
 * fixed-width upper-case hex field at a time. The reader goes by position: it never compares keys,
 * takes values at fixed offsets after the first "=", and stops at the first failure, which
 * parseProfileFile reports with the failing line's number. readProfile adds the recovery for a
 * slot's own file: a damaged one is copied aside, reset to defaults and written again.
 */
#include "model/profile_file.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "app/readable_file.h"
#include "app/stdio_file_ex.h"
#include "app/text.h"
#include "model/profile_defaults.h"
#include "model/stored_text.h"
#include "model/text_file_update.h"

namespace vantor {

namespace {

// Only this exact first line is accepted; header() compares the whole line with it.
constexpr std::u16string_view kHeader = u"[Setting]";

// ---- writing --------------------------------------------------------------

class LineWriter {
public:
    // Appends into the caller's string by reference, so that string must outlive the writer.
    explicit LineWriter(std::u16string& out) : out_(out) {}

    LineWriter& text(std::u16string_view s) {
        out_ += s;
        return *this;
    }
    LineWriter& value(std::u16string_view s) {
        // Values and the keys of text settings go through storedText; fixed keys are written with
        // text() as they stand.
        out_ += storedText(s);
        return *this;
    }
    LineWriter& number(std::int64_t n) {
        out_ += formatDecimal(n);
        return *this;
    }
    // "%.2X" or "%.4X" of a byte or a 16-bit code, written in place: a
    // profile has some 11,000 of them.
    LineWriter& hex(std::uint32_t v, int digits = 2) {
        // Digits come from the highest nibble down: 0x3F with 2 digits gives "3F", 0x9F with 4
        // gives "009F". Bits above digits * 4 are dropped, so 0x1FF with 2 digits is written "FF".
        static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
            out_ += kDigits[(v >> shift) & 0xF];
        return *this;
    }
    // Six characters, red, green, blue, which the reader takes back at offsets 0, 2 and 4.
    LineWriter& colour(Colour c) { return hex(redOf(c)).hex(greenOf(c)).hex(blueOf(c)); }
    LineWriter& bytes3(const std::array<std::uint8_t, 3>& b) {
        return hex(b[0]).hex(b[1]).hex(b[2]);
    }
    // Ten per-mode fields, "|" between them.
    LineWriter& tenFields(const std::array<std::uint8_t, kLightingModeCount>& v) {
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0)
                out_ += u'|';
            hex(v[i]);
        }
        return *this;
    }
    LineWriter& end() {
        out_ += u'\n';
        return *this;
    }

private:
    std::u16string& out_;
};

// ---- the lines --------------------------------------------------------

using SelectedGrid = std::array<std::array<std::uint8_t, kColourSlotCount>, kLightingModeCount>;
using ColourGrid = std::array<std::array<Colour, kColourSlotCount>, kLightingModeCount>;

// "Key" + n + "Name" and the like: the keys of the numbered lines.
std::u16string numbered(std::u16string_view before, std::size_t n, std::u16string_view after) {
    // numbered(u"Key", 0, u"Name") gives "Key0Name"; callers choose whether counting starts at 0
    // (buttons, level colours) or 1 (DPI codes).
    return std::u16string(before) + formatDecimal(static_cast<std::int64_t>(n)) +
           std::u16string(after);
}

// Every line of the file in its order, each with its key and the field it
// holds. The writer and the reader both walk this one list, so a line cannot
// be added to one direction only. Profile is ProfileSettings (the reader) or
// const ProfileSettings (the writer).
template <typename Profile, typename Lines>
void walkProfileLines(Profile& p, Lines& lines) {
    // The order of these calls is the file format: the reader takes each line by its place, so
    // moving, adding or removing a call changes which field every later line fills and breaks
    // files written before.
    lines.header();
    // The reader reads as many setting lines as the profile already has entries, taking their keys
    // from the file.
    for (auto& setting : p.textSettings)
        lines.setting(setting);

    lines.byte(u"DPIOffOnFlagValue", p.dpi.onOffFlags);
    // The leading tabs are only written; the reader skips the key, so they have no effect on
    // reading.
    for (std::size_t i = 0; i < kDpiLevelCount; ++i)
        lines.code(numbered(u"\tXYSetting", i + 1, u"Value"), p.dpi.levelCodes[i]);
    lines.byte(u"\tCurrentDPILevelValue", p.dpi.currentLevel);
    // "Valuer" is the format's own spelling: every profile file has it.
    for (std::size_t i = 0; i < kDpiLevelCount; ++i)
        lines.colour(numbered(u"\tDPILevelIndication", i, u"Valuer"), p.dpi.levelColors[i]);
    lines.byte(u"\tAngleSnapValue", p.angleSnap);
    lines.byte(u"\tLiftDetectionValue", p.liftDetection);
    lines.text(u"PollingRateName", p.pollingRateName);
    lines.bytes3(u"\tPollingRateValue", p.pollingRateValue);

    auto& z1 = p.lighting1;
    lines.text(u"Lighting1Name", z1.name);
    lines.bytes3(u"\tLighting1ModeValue", z1.modeValue);
    lines.byte(u"\tLighting1OffOn", z1.onOff);
    lines.tenFields(u"\tLighting1Speed", z1.speed);
    lines.tenFields(u"\tLighting1Brightness", z1.brightness);
    lines.selectedGrid(u"\tLighting1ColorSelected", z1.colorSelected);
    lines.colourGrid(u"\tLighting1FixedColor", z1.fixedColor);
    lines.tenFields(u"\tLighting1Direction", z1.direction);

    auto& z2 = p.lighting2;
    lines.text(u"Lighting2Name", z2.name);
    lines.bytes3(u"\tLighting2ModeValue", z2.modeValue);
    lines.byte(u"\tLighting2OffOn", z2.onOff);
    lines.byte(u"\tLighting2Speed", z2.speed);
    lines.byte(u"\tLighting2Brightness", z2.brightness);
    lines.colour(u"\tLighting2FixedColor", z2.fixedColor);

    // Each button takes five lines: name, code, macro name, action count and actions.
    for (std::size_t n = 0; n < kButtonCount; ++n) {
        auto& key = p.keys[n];
        lines.text(numbered(u"Key", n, u"Name"), key.name);
        lines.keyCode(numbered(u"\tKey", n, u"Value"), key.code);
        // The three macro lines may have an empty key.
        lines.macroName(numbered(u"\tMacroKey", n, u"Name"), key.macro);
        lines.actionCount(u"\t\tMacroActionNum", key.macro);
        lines.actions(u"\t\tAllAction", key.macro);
    }
    // Anything after the last action line is not read.
}

class ProfileWriter {
public:
    explicit ProfileWriter(std::u16string& out) : w_(out) {}

    void header() { w_.text(kHeader).end(); }
    // Key and value both pass through storedText, unlike the fixed keys written by line().
    void setting(const ProfileTextSetting& s) { w_.value(s.key).text(u"=").value(s.value).end(); }
    void byte(std::u16string_view key, std::uint8_t v) { line(key).hex(v).end(); }
    // DPI codes are the only four-digit fields.
    void code(std::u16string_view key, std::uint16_t v) { line(key).hex(v, 4).end(); }
    void colour(std::u16string_view key, Colour c) { line(key).colour(c).end(); }
    void bytes3(std::u16string_view key, const std::array<std::uint8_t, 3>& b) {
        line(key).bytes3(b).end();
    }
    void tenFields(std::u16string_view key, const std::array<std::uint8_t, kLightingModeCount>& v) {
        line(key).tenFields(v).end();
    }
    void text(std::u16string_view key, const std::u16string& v) { line(key).value(v).end(); }
    // Slots of a mode are separated by "|" and each mode ends with ";", so every entry takes three
    // characters and entry i starts at 3 * i.
    void selectedGrid(std::u16string_view key, const SelectedGrid& grid) {
        line(key);
        for (const auto& mode : grid) {
            for (std::size_t s = 0; s < mode.size(); ++s)
                w_.hex(mode[s]).text(s + 1 < mode.size() ? u"|" : u";");
        }
        w_.end();
    }
    // Six characters plus one separator per slot, so the reader finds slot i at 7 * i.
    void colourGrid(std::u16string_view key, const ColourGrid& grid) {
        line(key);
        for (const auto& mode : grid) {
            for (std::size_t s = 0; s < mode.size(); ++s)
                w_.colour(mode[s]).text(s + 1 < mode.size() ? u"|" : u";");
        }
        w_.end();
    }
    void keyCode(std::u16string_view key, const KeyCode& code) {
        // Type, data1 and data2 as six hex characters, read back by bytes3At.
        line(key).hex(code.type).hex(code.data1).hex(code.data2).end();
    }
    void macroName(std::u16string_view key, const Macro& macro) { text(key, macro.name); }
    void actionCount(std::u16string_view key, const Macro& macro) {
        // The count is written in decimal, not hex, and the reader parses it as decimal.
        line(key).number(macro.usedCount()).end();
    }
    void actions(std::u16string_view key, const Macro& macro) {
        line(key);
        // Every slot of macro.actions is written, used or not, eight hex characters per action;
        // the reader accepts the line only at exactly kAllActionLength characters.
        for (const MacroAction& a : macro.actions)
            w_.hex(a.bytes[0]).hex(a.bytes[1]).hex(a.bytes[2]).hex(a.bytes[3]);
        w_.end();
    }

private:
    // Fixed keys are written verbatim, followed by "=".
    LineWriter& line(std::u16string_view key) { return w_.text(key).text(u"="); }

    LineWriter w_;
};

// ---- reading --------------------------------------------------------------

struct Failure {
    ProfileReadError error;
    // The 1-based number of the line being read when the first failure was recorded; for a missing
    // line it is the line that was expected.
    int line;
};

// Reads the lines positionally: each one is found by its place, its key is
// never compared, and its value is read as upper-case hex fields at fixed
// offsets after the first "=". After the first failure it reads nothing more.
class ProfileReader {
public:
    explicit ProfileReader(CStdioFileEx& file) : file_(file) {}

    const std::optional<Failure>& failure() const { return failure_; }

    void header() {
        if (!next())
            fail(ProfileReadError::MissingLine);
        else if (line_ != kHeader)
            fail(ProfileReadError::BadHeader);
    }
    // The key must not be empty, and the value is everything after the first "=", so a value may
    // itself contain "=".
    void setting(ProfileTextSetting& setting) {
        if (failure_)
            return;
        if (!next()) {
            fail(ProfileReadError::MissingLine);
            return;
        }
        const std::size_t eq = line_.find(u'=');
        if (eq == std::u16string::npos || eq == 0) {
            fail(ProfileReadError::MissingEquals);
            return;
        }
        setting.key = line_.substr(0, eq);
        setting.value = line_.substr(eq + 1);
    }
    void byte(std::u16string_view, std::uint8_t& out) {
        // Only the first two characters after "=" are read; anything further on the line is
        // ignored.
        if (valueLine(false))
            out = static_cast<std::uint8_t>(field(0, 2));
    }
    void code(std::u16string_view, std::uint16_t& out) {
        if (valueLine(false))
            out = static_cast<std::uint16_t>(field(0, 4));
    }
    void colour(std::u16string_view, Colour& out) {
        if (valueLine(false))
            out = colourAt(0);
    }
    void bytes3(std::u16string_view, std::array<std::uint8_t, 3>& out) {
        if (valueLine(false))
            out = bytes3At();
    }
    void tenFields(std::u16string_view, std::array<std::uint8_t, kLightingModeCount>& out) {
        if (!valueLine(false))
            return;
        for (std::size_t j = 0; j < out.size(); ++j)
            out[j] = static_cast<std::uint8_t>(field(3 * j, 2));
    }
    void text(std::u16string_view, std::u16string& out) { stringLine(out, false); }
    void selectedGrid(std::u16string_view, SelectedGrid& grid) {
        if (!valueLine(false))
            return;
        // i / kColourSlotCount is the mode and i % kColourSlotCount the slot, the order in which
        // the writer wrote them.
        for (std::size_t i = 0; i < kLightingModeCount * kColourSlotCount; ++i)
            grid[i / kColourSlotCount][i % kColourSlotCount] =
                static_cast<std::uint8_t>(field(3 * i, 2));
    }
    void colourGrid(std::u16string_view, ColourGrid& grid) {
        if (!valueLine(false))
            return;
        for (std::size_t i = 0; i < kLightingModeCount * kColourSlotCount; ++i)
            grid[i / kColourSlotCount][i % kColourSlotCount] = colourAt(7 * i);
    }
    void keyCode(std::u16string_view, KeyCode& out) {
        if (!valueLine(false))
            return;
        const auto code = bytes3At();
        out = KeyCode{code[0], code[1], code[2]};
    }
    // Macro name, count and action lines may have nothing before their "=".
    void macroName(std::u16string_view, Macro& macro) { stringLine(macro.name, true); }
    void actionCount(std::u16string_view, Macro& macro) {
        if (!valueLine(true))
            return;
        // At least one character must follow the "="; a count line ending at its "=" fails.
        if (value_ >= line_.size()) {
            fail(ProfileReadError::EmptyActionCount);
            return;
        }
        // Clamped into 0..Macro::kSlotCount, so a count larger than the slot count becomes
        // kSlotCount.
        macro.actionCount = std::clamp<std::int64_t>(
            parseDecimal(std::u16string_view(line_).substr(value_)), 0, Macro::kSlotCount);
    }
    void actions(std::u16string_view, Macro& macro) {
        if (!valueLine(true))
            return;
        if (line_.size() - value_ != kAllActionLength) {
            fail(ProfileReadError::BadActionLength);
            return;
        }
        for (std::size_t a = 0; a < Macro::kSlotCount; ++a) {
            for (std::size_t b = 0; b < 4; ++b)
                macro.actions[a].bytes[b] = static_cast<std::uint8_t>(field(8 * a + 2 * b, 2));
        }
    }

private:
    bool next() {
        // Counted before the read, so a failed read reports the number of the line it wanted.
        ++lineNo_;
        return file_.ReadString(line_);
    }
    void fail(ProfileReadError e) {
        // Only the first failure is kept; later calls cannot replace it.
        if (!failure_)
            failure_ = Failure{e, lineNo_};
    }

    // Reads the next line and finds its first "="; false (and nothing more
    // is read) once anything failed.
    bool valueLine(bool keyMayBeEmpty) {
        if (failure_)
            return false;
        if (!next()) {
            fail(ProfileReadError::MissingLine);
            return false;
        }
        const std::size_t eq = line_.find(u'=');
        // value_ points just past the first "=", the base of every field offset.
        if (eq == std::u16string::npos || (eq == 0 && !keyMayBeEmpty)) {
            fail(ProfileReadError::MissingEquals);
            return false;
        }
        value_ = eq + 1;
        return true;
    }
    void stringLine(std::u16string& out, bool keyMayBeEmpty) {
        if (valueLine(keyMayBeEmpty))
            out = line_.substr(value_);
    }

    // The hex field of `width` characters at `offset` after the "="; a field
    // cut short by the line end is parsed from what is there.
    std::uint32_t field(std::size_t offset, std::size_t width) const {
        const std::size_t start = value_ + offset;
        // A field starting at or past the line end reads as 0; one cut short by the end is parsed
        // from the characters that remain.
        if (start >= line_.size())
            return 0;
        return parseHex(std::u16string_view(line_).substr(start, width));
    }
    Colour colourAt(std::size_t offset) const {
        return makeColour(static_cast<std::uint8_t>(field(offset, 2)),
                          static_cast<std::uint8_t>(field(offset + 2, 2)),
                          static_cast<std::uint8_t>(field(offset + 4, 2)));
    }
    std::array<std::uint8_t, 3> bytes3At() const {
        return {static_cast<std::uint8_t>(field(0, 2)), static_cast<std::uint8_t>(field(2, 2)),
                static_cast<std::uint8_t>(field(4, 2))};
    }

    CStdioFileEx& file_;
    std::u16string line_;
    std::size_t value_ = 0;
    int lineNo_ = 0;
    std::optional<Failure> failure_;
};

bool samePath(const std::filesystem::path& a, const std::filesystem::path& b) {
    // Paths that are textually the same after normalising count as one; otherwise the filesystem
    // decides, and any error from it counts as different.
    if (a.lexically_normal() == b.lexically_normal())
        return true;
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

// Text for a read result, used in messages to the user.
std::u16string_view describeProfileError(ProfileReadError error) {
    switch (error) {
        case ProfileReadError::None:
            return u"read";
        case ProfileReadError::CannotOpen:
            return u"the file is missing or cannot be opened";
        case ProfileReadError::Unreadable:
            return u"the file is not a regular file or this user may not read it";
        case ProfileReadError::TooLarge:
            return u"the file is larger than any profile file";
        case ProfileReadError::BadHeader:
            return u"the first line is not \"[Setting]\"";
        case ProfileReadError::MissingLine:
            return u"the file ends before the last button's actions";
        case ProfileReadError::MissingEquals:
            return u"a line has no \"=\" after its key";
        case ProfileReadError::EmptyActionCount:
            return u"an action count is empty";
        case ProfileReadError::BadActionLength:
            return u"an action line is not 2688 characters long";
    }
    return u"unknown error";
}

std::u16string formatProfile(const ProfileSettings& p) {
    std::u16string out;
    // Reserved up front so the many small appends rarely reallocate.
    out.reserve(24 * 1024);
    ProfileWriter writer(out);
    walkProfileLines(p, writer);
    return out;
}

bool writeProfile(const ProfileSettings& profile, const std::filesystem::path& path) {
    return writeTextFile(path, formatProfile(profile));
}

bool updateProfileFile(const ProfileSettings& profile, const std::filesystem::path& path) {
    return updateTextFile(path, formatProfile(profile));
}

ProfileReadResult parseProfileFile(const std::filesystem::path& path, ProfileSettings& out) {
    ProfileReadResult result;
    // Size and access are checked before opening: TooLarge and Missing map to their own errors,
    // every other failed check to Unreadable.
    if (const FileCheck check = checkReadableFile(path, kMaxSettingsFileBytes);
        check != FileCheck::Readable) {
        result.error = check == FileCheck::TooLarge  ? ProfileReadError::TooLarge
                       : check == FileCheck::Missing ? ProfileReadError::CannotOpen
                                                     : ProfileReadError::Unreadable;
        return result;
    }
    CStdioFileEx file;
    if (!file.Open(path, CStdioFileEx::kOpenForRead)) {
        result.error = ProfileReadError::CannotOpen;
        return result;
    }
    // Parsed into a copy, so a failure part-way leaves nothing half-loaded.
    ProfileSettings parsed = out;
    // Each macro starts empty so nothing of the old macros survives the load; fields without a
    // line in walkProfileLines keep the values from out.
    for (KeyAssignment& key : parsed.keys)
        key.macro = Macro{};
    ProfileReader reader(file);
    walkProfileLines(parsed, reader);
    // On failure out stays as it was, and the result carries the error and its line.
    if (const auto& failure = reader.failure()) {
        result.error = failure->error;
        result.line = failure->line;
        return result;
    }
    out = std::move(parsed);
    return result;
}

ProfileReadResult readProfile(ProfileSettings& profile, const std::filesystem::path& path,
                              const ProfileSlotContext& slot) {
    // A failed parse leaves profile unchanged, so the reset below starts from the caller's values.
    ProfileReadResult result = parseProfileFile(path, profile);
    // A file this user may not read is not damaged: it is left as it is.
    if (result || result.error == ProfileReadError::Unreadable || !samePath(path, slot.slotPath))
        return result;
    // An empty path means no copy of the damaged file was kept.
    result.keptCopy = keepDamagedFile(path, kMaxSettingsFileBytes);
    result.keptDamaged = !result.keptCopy.empty();
    // The damaged slot file is replaced with defaults for this slot, language and sensor, then
    // written back to the slot's path.
    resetProfileDefaults(profile, slot.slot, slot.language, slot.sensor);
    result.rewritten = writeProfile(profile, slot.slotPath);
    return result;
}

}  // namespace vantor
