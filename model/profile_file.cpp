#include "model/profile_file.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "app/stdio_file_ex.h"
#include "app/text.h"
#include "model/profile_defaults.h"
#include "model/stored_text.h"
#include "model/text_file_update.h"

namespace vantor {

namespace {

constexpr std::u16string_view kHeader = u"[Setting]";

// ---- writing --------------------------------------------------------------

class LineWriter {
public:
    explicit LineWriter(std::u16string& out) : out_(out) {}

    LineWriter& text(std::u16string_view s) {
        out_ += s;
        return *this;
    }
    LineWriter& value(std::u16string_view s) {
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
        static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
            out_ += kDigits[(v >> shift) & 0xF];
        return *this;
    }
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

// ---- reading --------------------------------------------------------------

struct Failure {
    ProfileReadError error;
    int line;
};

class ProfileParser {
public:
    explicit ProfileParser(CStdioFileEx& file) : file_(file) {}

    std::optional<Failure> parse(ProfileSettings& p) {
        if (!next())
            return fail(ProfileReadError::MissingLine);
        if (line_ != kHeader)
            return fail(ProfileReadError::BadHeader);

        for (auto& setting : p.textSettings) {
            if (!next())
                return fail(ProfileReadError::MissingLine);
            const std::size_t eq = line_.find(u'=');
            if (eq == std::u16string::npos || eq == 0)
                return fail(ProfileReadError::MissingEquals);
            setting.key = line_.substr(0, eq);
            setting.value = line_.substr(eq + 1);
        }

        // Numeric lines, each read only by position after the "=".
        if (auto f = byteLine(p.dpi.onOffFlags))
            return f;
        for (auto& code : p.dpi.levelCodes) {
            if (auto f = valueLine(false))
                return f;
            code = static_cast<std::uint16_t>(field(0, 4));
        }
        if (auto f = byteLine(p.dpi.currentLevel))
            return f;
        for (auto& c : p.dpi.levelColors) {
            if (auto f = colourLine(c))
                return f;
        }
        if (auto f = byteLine(p.angleSnap))
            return f;
        if (auto f = byteLine(p.liftDetection))
            return f;
        if (auto f = stringLine(p.pollingRateName, false))
            return f;
        if (auto f = bytes3Line(p.pollingRateValue))
            return f;

        LightingZone1& z1 = p.lighting1;
        if (auto f = stringLine(z1.name, false))
            return f;
        if (auto f = bytes3Line(z1.modeValue))
            return f;
        if (auto f = byteLine(z1.onOff))
            return f;
        if (auto f = tenFieldLine(z1.speed))
            return f;
        if (auto f = tenFieldLine(z1.brightness))
            return f;
        if (auto f = valueLine(false))
            return f;
        for (std::size_t i = 0; i < kLightingModeCount * kColourSlotCount; ++i)
            z1.colorSelected[i / kColourSlotCount][i % kColourSlotCount] =
                static_cast<std::uint8_t>(field(3 * i, 2));
        if (auto f = valueLine(false))
            return f;
        for (std::size_t i = 0; i < kLightingModeCount * kColourSlotCount; ++i)
            z1.fixedColor[i / kColourSlotCount][i % kColourSlotCount] = colourAt(7 * i);
        if (auto f = tenFieldLine(z1.direction))
            return f;

        LightingZone2& z2 = p.lighting2;
        if (auto f = stringLine(z2.name, false))
            return f;
        if (auto f = bytes3Line(z2.modeValue))
            return f;
        if (auto f = byteLine(z2.onOff))
            return f;
        if (auto f = byteLine(z2.speed))
            return f;
        if (auto f = byteLine(z2.brightness))
            return f;
        if (auto f = colourLine(z2.fixedColor))
            return f;

        for (KeyAssignment& key : p.keys) {
            if (auto f = stringLine(key.name, false))
                return f;
            std::array<std::uint8_t, 3> code{};
            if (auto f = bytes3Line(code))
                return f;
            key.code = KeyCode{code[0], code[1], code[2]};
            // The three macro lines may have an empty key.
            if (auto f = stringLine(key.macro.name, true))
                return f;
            if (auto f = valueLine(true))
                return f;
            if (value_ >= line_.size())
                return fail(ProfileReadError::EmptyActionCount);
            key.macro.actionCount = std::clamp<std::int64_t>(
                parseDecimal(std::u16string_view(line_).substr(value_)), 0, Macro::kSlotCount);
            if (auto f = valueLine(true))
                return f;
            if (line_.size() - value_ != kAllActionLength)
                return fail(ProfileReadError::BadActionLength);
            for (std::size_t a = 0; a < Macro::kSlotCount; ++a) {
                for (std::size_t b = 0; b < 4; ++b)
                    key.macro.actions[a].bytes[b] =
                        static_cast<std::uint8_t>(field(8 * a + 2 * b, 2));
            }
        }
        return std::nullopt;  // anything after the last action line is not read
    }

private:
    bool next() {
        ++lineNo_;
        return file_.ReadString(line_);
    }
    Failure fail(ProfileReadError e) const { return Failure{e, lineNo_}; }

    // Reads the next line and finds its first "=".
    std::optional<Failure> valueLine(bool keyMayBeEmpty) {
        if (!next())
            return fail(ProfileReadError::MissingLine);
        const std::size_t eq = line_.find(u'=');
        if (eq == std::u16string::npos || (eq == 0 && !keyMayBeEmpty))
            return fail(ProfileReadError::MissingEquals);
        value_ = eq + 1;
        return std::nullopt;
    }

    // The hex field of `width` characters at `offset` after the "="; a field
    // cut short by the line end is parsed from what is there.
    std::uint32_t field(std::size_t offset, std::size_t width) const {
        const std::size_t start = value_ + offset;
        if (start >= line_.size())
            return 0;
        return parseHex(std::u16string_view(line_).substr(start, width));
    }
    Colour colourAt(std::size_t offset) const {
        return makeColour(static_cast<std::uint8_t>(field(offset, 2)),
                          static_cast<std::uint8_t>(field(offset + 2, 2)),
                          static_cast<std::uint8_t>(field(offset + 4, 2)));
    }

    std::optional<Failure> byteLine(std::uint8_t& out) {
        if (auto f = valueLine(false))
            return f;
        out = static_cast<std::uint8_t>(field(0, 2));
        return std::nullopt;
    }
    std::optional<Failure> bytes3Line(std::array<std::uint8_t, 3>& out) {
        if (auto f = valueLine(false))
            return f;
        for (std::size_t i = 0; i < 3; ++i)
            out[i] = static_cast<std::uint8_t>(field(2 * i, 2));
        return std::nullopt;
    }
    std::optional<Failure> colourLine(Colour& out) {
        if (auto f = valueLine(false))
            return f;
        out = colourAt(0);
        return std::nullopt;
    }
    std::optional<Failure> tenFieldLine(std::array<std::uint8_t, kLightingModeCount>& out) {
        if (auto f = valueLine(false))
            return f;
        for (std::size_t j = 0; j < out.size(); ++j)
            out[j] = static_cast<std::uint8_t>(field(3 * j, 2));
        return std::nullopt;
    }
    std::optional<Failure> stringLine(std::u16string& out, bool keyMayBeEmpty) {
        if (auto f = valueLine(keyMayBeEmpty))
            return f;
        out = line_.substr(value_);
        return std::nullopt;
    }

    CStdioFileEx& file_;
    std::u16string line_;
    std::size_t value_ = 0;
    int lineNo_ = 0;
};

bool samePath(const std::filesystem::path& a, const std::filesystem::path& b) {
    if (a.lexically_normal() == b.lexically_normal())
        return true;
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

std::u16string_view describeProfileError(ProfileReadError error) {
    switch (error) {
        case ProfileReadError::None:
            return u"read";
        case ProfileReadError::CannotOpen:
            return u"the file is missing or cannot be opened";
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
    out.reserve(24 * 1024);
    LineWriter w(out);
    w.text(kHeader).end();
    for (const auto& s : p.textSettings)
        w.value(s.key).text(u"=").value(s.value).end();

    w.text(u"DPIOffOnFlagValue=").hex(p.dpi.onOffFlags).end();
    for (std::size_t i = 0; i < kDpiLevelCount; ++i)
        w.text(u"\tXYSetting")
            .number(static_cast<int>(i) + 1)
            .text(u"Value=")
            .hex(p.dpi.levelCodes[i], 4)
            .end();
    w.text(u"\tCurrentDPILevelValue=").hex(p.dpi.currentLevel).end();
    for (std::size_t i = 0; i < kDpiLevelCount; ++i)
        w.text(u"\tDPILevelIndication")
            .number(static_cast<int>(i))
            .text(u"Valuer=")
            .colour(p.dpi.levelColors[i])
            .end();
    w.text(u"\tAngleSnapValue=").hex(p.angleSnap).end();
    w.text(u"\tLiftDetectionValue=").hex(p.liftDetection).end();
    w.text(u"PollingRateName=").value(p.pollingRateName).end();
    w.text(u"\tPollingRateValue=").bytes3(p.pollingRateValue).end();

    const LightingZone1& z1 = p.lighting1;
    w.text(u"Lighting1Name=").value(z1.name).end();
    w.text(u"\tLighting1ModeValue=").bytes3(z1.modeValue).end();
    w.text(u"\tLighting1OffOn=").hex(z1.onOff).end();
    w.text(u"\tLighting1Speed=").tenFields(z1.speed).end();
    w.text(u"\tLighting1Brightness=").tenFields(z1.brightness).end();
    w.text(u"\tLighting1ColorSelected=");
    for (const auto& mode : z1.colorSelected) {
        for (std::size_t s = 0; s < mode.size(); ++s)
            w.hex(mode[s]).text(s + 1 < mode.size() ? u"|" : u";");
    }
    w.end();
    w.text(u"\tLighting1FixedColor=");
    for (const auto& mode : z1.fixedColor) {
        for (std::size_t s = 0; s < mode.size(); ++s)
            w.colour(mode[s]).text(s + 1 < mode.size() ? u"|" : u";");
    }
    w.end();
    w.text(u"\tLighting1Direction=").tenFields(z1.direction).end();

    const LightingZone2& z2 = p.lighting2;
    w.text(u"Lighting2Name=").value(z2.name).end();
    w.text(u"\tLighting2ModeValue=").bytes3(z2.modeValue).end();
    w.text(u"\tLighting2OffOn=").hex(z2.onOff).end();
    w.text(u"\tLighting2Speed=").hex(z2.speed).end();
    w.text(u"\tLighting2Brightness=").hex(z2.brightness).end();
    w.text(u"\tLighting2FixedColor=").colour(z2.fixedColor).end();

    for (std::size_t n = 0; n < kButtonCount; ++n) {
        const KeyAssignment& key = p.keys[n];
        const int index = static_cast<int>(n);
        w.text(u"Key").number(index).text(u"Name=").value(key.name).end();
        w.text(u"\tKey")
            .number(index)
            .text(u"Value=")
            .hex(key.code.type)
            .hex(key.code.data1)
            .hex(key.code.data2)
            .end();
        w.text(u"\tMacroKey").number(index).text(u"Name=").value(key.macro.name).end();
        w.text(u"\t\tMacroActionNum=").number(key.macro.usedCount()).end();
        w.text(u"\t\tAllAction=");
        for (const MacroAction& a : key.macro.actions)
            w.hex(a.bytes[0]).hex(a.bytes[1]).hex(a.bytes[2]).hex(a.bytes[3]);
        w.end();
    }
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
    std::error_code ec;
    // Only a regular file: a FIFO or device would block or never end.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        result.error = ProfileReadError::CannotOpen;
        return result;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxSettingsFileBytes) {
        result.error = ProfileReadError::TooLarge;
        return result;
    }
    CStdioFileEx file;
    if (!file.Open(path, CStdioFileEx::kOpenForRead)) {
        result.error = ProfileReadError::CannotOpen;
        return result;
    }
    // Parsed into a copy, so a failure part-way leaves nothing half-loaded.
    ProfileSettings parsed = out;
    for (KeyAssignment& key : parsed.keys)
        key.macro = Macro{};
    ProfileParser parser(file);
    if (const auto failure = parser.parse(parsed)) {
        result.error = failure->error;
        result.line = failure->line;
        return result;
    }
    out = std::move(parsed);
    return result;
}

ProfileReadResult readProfile(ProfileSettings& profile, const std::filesystem::path& path,
                              const ProfileSlotContext& slot) {
    ProfileReadResult result = parseProfileFile(path, profile);
    if (result || !samePath(path, slot.slotPath))
        return result;
    result.keptDamaged = keepDamagedFile(path);
    resetProfileDefaults(profile, slot.slot, slot.language, slot.sensor);
    result.rewritten = writeProfile(profile, slot.slotPath);
    return result;
}

}  // namespace vantor
