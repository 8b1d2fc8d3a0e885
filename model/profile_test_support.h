// Helpers shared by the model tests: a language table with recognisable
// names and random profiles (byte-level file access is tests/support's).
#pragma once

#include <random>
#include <string>

#include "app/language_table.h"
#include "app/text.h"
#include "model/profile_settings.h"
#include "tests/support/file_bytes.h"

namespace vantor::test {

// Each number n listed here gets the name "L" followed by n in decimal. Default profiles therefore
// carry names such as "L85" and "L100" that defaultProfileText can spell out.
inline LanguageTable testLanguage() {
    LanguageTable t;
    for (int n : {20, 21, 22, 23, 24, 33, 42, 85, 86, 87, 88, 89, 100, 190})
        t.set(n, u"L" + formatDecimal(n));
    return t;
}

// Builds profiles from one std::mt19937 stream, so a seed and the order of calls fix every value
// drawn.
class RandomProfiles {
public:
    explicit RandomProfiles(unsigned seed) : rng_(seed) {}

    // The low 8 bits of one draw.
    std::uint8_t byte() { return static_cast<std::uint8_t>(rng_() & 0xFF); }

    // Any text that can stand in a line: no CR or LF, but "=", separators,
    // tabs, NUL, non-ASCII, surrogate pairs and lone surrogates.
    std::u16string text(bool nonEmpty = false, bool allowEquals = true) {
        // The pool holds both surrogate halves as separate units. They are drawn independently, so
        // they may form a pair, stand alone, or come in the wrong order.
        static constexpr char16_t kPool[] = {u'a',
                                             u'Z',
                                             u'0',
                                             u'9',
                                             u' ',
                                             u'=',
                                             u'|',
                                             u';',
                                             u'\t',
                                             u'\0',
                                             u'+',
                                             u'\u00E9',
                                             u'\u4E2D',
                                             char16_t{0xD83D},
                                             char16_t{0xDE00},
                                             u'\uFFFF'};
        // Length 0 to 19, or 1 to 20 when nonEmpty.
        const std::size_t length = (rng_() % 20) + (nonEmpty ? 1 : 0);
        std::u16string s;
        while (s.size() < length) {
            const char16_t c = kPool[rng_() % std::size(kPool)];
            // A skipped "=" does not count toward the length, so the text still reaches it.
            if (c == u'=' && !allowEquals)
                continue;
            s.push_back(c);
        }
        return s;
    }

    ProfileSettings profile() {
        ProfileSettings p;
        for (auto& t : p.textSettings) {
            // Keys are never empty and never contain "=", because the reader splits each line at
            // the first "=" and requires a key on lines outside a macro.
            t.key = text(true, false);  // a key ends at the first "="
            t.value = text();
        }
        for (auto& k : p.keys) {
            k.name = text();
            k.code = KeyCode{byte(), byte(), byte()};
            k.macro.name = text();
            // Counts stay within 0 to kSlotCount, so the writer clamps none of them and a round
            // trip compares equal.
            k.macro.actionCount = static_cast<std::int64_t>(rng_() % (Macro::kSlotCount + 1));
            // Every action slot is filled, even those past actionCount, so a round trip must keep
            // all of them.
            for (auto& a : k.macro.actions)
                a.bytes = {byte(), byte(), byte(), byte()};
        }
        p.pollingRateName = text();
        p.pollingRateValue = {byte(), byte(), byte()};
        auto& z1 = p.lighting1;
        z1.onOff = byte();
        z1.name = text();
        z1.modeValue = {byte(), byte(), byte()};
        for (std::size_t m = 0; m < kLightingModeCount; ++m) {
            z1.speed[m] = byte();
            z1.brightness[m] = byte();
            z1.direction[m] = byte();
            for (std::size_t s = 0; s < kColourSlotCount; ++s) {
                z1.colorSelected[m][s] = byte();
                z1.fixedColor[m][s] = colour();
            }
        }
        auto& z2 = p.lighting2;
        z2.onOff = byte();
        z2.name = text();
        z2.modeValue = {byte(), byte(), byte()};
        z2.speed = byte();
        z2.brightness = byte();
        z2.fixedColor = colour();
        p.dpi.onOffFlags = byte();
        for (auto& c : p.dpi.levelCodes)
            c = static_cast<std::uint16_t>(rng_() & 0xFFFF);
        p.dpi.currentLevel = byte();
        for (auto& c : p.dpi.levelColors)
            c = colour();
        p.angleSnap = byte();
        p.liftDetection = byte();
        return p;
    }

private:
    // A colour made from three random bytes.
    Colour colour() { return makeColour(byte(), byte(), byte()); }
    std::mt19937 rng_;
};

}  // namespace vantor::test
