/*
 * Backs AppConfig with its key table, its default texts and the conversions its typed accessors
 * use. defaults() fills every pair through defaultPair(): pairs before ProfileSlot0URL take a
 * fixed text, and the five slot pairs take a file in the data folder. Typed getters parse the
 * stored text on every call and setters format it back; the hexadecimal pairs read through
 * parsePaddedHex16. slotPath() reduces a stored slot value to a checked file name inside
 * dataFolder, and settleSlotPaths() writes that result back.
 */
#include "model/app_config.h"

#include "app/text.h"

namespace vantor {

namespace {

// Indexed by ConfigKey's value, so this order must stay the enum's; the 17 entries fill
// kConfigPairCount exactly.
constexpr std::array<std::u16string_view, kConfigPairCount> kKeys = {
    u"NeedPassword",     u"Sensor",           u"PreST",
    u"Mac_ID",           u"DataChange",       u"CurrentProfile",
    u"ProfileShowCount", u"ProfileShowList0", u"ProfileShowList1",
    u"ProfileShowList2", u"ProfileShowList3", u"ProfileShowList4",
    u"ProfileSlot0URL",  u"ProfileSlot1URL",  u"ProfileSlot2URL",
    u"ProfileSlot3URL",  u"ProfileSlot4URL",
};
// Covers pairs 0 to 11, everything before the first slot pair; defaultPair() reads it only for i
// below kSlot0.
constexpr std::array<std::u16string_view, 12> kFixedDefaults = {
    u"1", u"0x3335", u"0xCCCA", u"0xFFFFFFFF", u"0x1234", u"0", u"2", u"0", u"1", u"2", u"3", u"4",
};
constexpr int kShowList0 = static_cast<int>(ConfigKey::ProfileShowList0);
constexpr int kSlot0 = static_cast<int>(ConfigKey::ProfileSlot0URL);

// "0x%4X" pads with blanks after the "0x" ("0x 123"), which a plain base-16
// parse would stop at and read as 0; the blanks are skipped so that every
// value written reads back.
std::uint16_t parsePaddedHex16(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    // Worked: "0x 123" skips "0x", then the blank, and parses "123" to 0x123. The mask then keeps
    // only the low 16 bits of what parseHex returns.
    if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        i += 2;
        while (i < text.size() && text[i] == u' ')
            ++i;
    }
    return static_cast<std::uint16_t>(parseHex(text.substr(i)) & 0xFFFF);
}

// Slot 2 gives "default2.psf".
std::u16string defaultSlotFileName(int slot) {
    return u"default" + formatDecimal(slot) + u".psf";
}

}  // namespace

bool isPlainProfileFileName(std::u16string_view name) {
    constexpr std::u16string_view kExtension = u".psf";
    // Rejects ".psf" alone, names starting with '.', and any other extension, including a
    // differently cased ".PSF".
    if (name.size() <= kExtension.size() || name.front() == u'.' || !name.ends_with(kExtension))
        return false;
    // With no separator or ':' in it, the name joins dataFolder as a single path component.
    for (const char16_t c : name) {
        if (c < 0x20 || c == 0x7F || c == u'/' || c == u'\\' || c == u':')
            return false;
    }
    return true;
}

std::u16string pathText(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return fromUtf8(std::string_view(reinterpret_cast<const char*>(s.data()), s.size()));
}

std::filesystem::path textPath(std::u16string_view text) {
    const std::string s = toUtf8(text);
    return std::filesystem::path(std::u8string(s.begin(), s.end()));
}

ConfigPair AppConfig::defaultPair(int i, const std::filesystem::path& dataFolder) {
    ConfigPair pair;
    if (i < 0 || i >= kConfigPairCount)
        return pair;
    pair.key = std::u16string(kKeys[static_cast<std::size_t>(i)]);
    // Pairs 12 to 16 are slots 0 to 4; pair 14, for example, becomes dataFolder/default2.psf.
    if (i < kSlot0) {
        pair.value = std::u16string(kFixedDefaults[static_cast<std::size_t>(i)]);
    } else {
        pair.value = pathText(dataFolder / textPath(defaultSlotFileName(i - kSlot0)));
    }
    return pair;
}

AppConfig AppConfig::defaults(const std::filesystem::path& dataFolder) {
    AppConfig config;
    config.dataFolder = dataFolder;
    for (int i = 0; i < kConfigPairCount; ++i)
        config.pairs[static_cast<std::size_t>(i)] = defaultPair(i, dataFolder);
    return config;
}

int AppConfig::currentProfile() const {
    return parseDecimal(value(ConfigKey::CurrentProfile));
}

void AppConfig::setCurrentProfile(int index) {
    setValue(ConfigKey::CurrentProfile, formatDecimal(index));
}

int AppConfig::profileShowCount() const {
    return parseDecimal(value(ConfigKey::ProfileShowCount));
}

void AppConfig::setProfileShowCount(int count) {
    setValue(ConfigKey::ProfileShowCount, formatDecimal(count));
}

int AppConfig::profileShowList(int position) const {
    if (position < 0 || position >= kProfileCount)
        return 0;
    return parseDecimal(pairs[static_cast<std::size_t>(kShowList0 + position)].value);
}

void AppConfig::setProfileShowList(int position, int profile) {
    if (position < 0 || position >= kProfileCount)
        return;
    pairs[static_cast<std::size_t>(kShowList0 + position)].value = formatDecimal(profile);
}

SensorId AppConfig::sensor() const {
    return parsePaddedHex16(value(ConfigKey::Sensor));
}

void AppConfig::setSensor(SensorId sensor) {
    setValue(ConfigKey::Sensor, formatHexBlankPadded(sensor));
}

std::uint16_t AppConfig::preST() const {
    return parsePaddedHex16(value(ConfigKey::PreST));
}

void AppConfig::setPreST(std::uint16_t value) {
    setValue(ConfigKey::PreST, formatHexBlankPadded(value));
}

std::filesystem::path AppConfig::slotPath(int slot) const {
    if (slot < 0 || slot >= kProfileCount)
        return {};
    // Only the file name counts, whatever folder the value names (a copied
    // or restored folder, a Windows path, an edited value): the slot files
    // live in the data folder and nowhere else.
    const std::u16string& value = pairs[static_cast<std::size_t>(kSlot0 + slot)].value;
    // Both separators are searched, so "C:\old\mine.psf" and "dir/mine.psf" both reduce to
    // "mine.psf"; a value with no separator is taken whole.
    const std::size_t cut = value.find_last_of(u"/\\");
    std::u16string_view name(value);
    if (cut != std::u16string::npos)
        name.remove_prefix(cut + 1);
    // An empty or refused name falls back to this slot's default file instead of giving an empty
    // path.
    if (!isPlainProfileFileName(name))
        return dataFolder / textPath(defaultSlotFileName(slot));
    return dataFolder / textPath(name);
}

void AppConfig::settleSlotPaths() {
    // Settling twice gives the same text, because the resolved path ends in the plain name
    // slotPath() just accepted.
    for (int n = 0; n < kProfileCount; ++n)
        setSlotPath(n, slotPath(n));
}

void AppConfig::setSlotPath(int slot, const std::filesystem::path& path) {
    if (slot < 0 || slot >= kProfileCount)
        return;
    // Stored unchecked; slotPath() checks the name again whenever it is read.
    pairs[static_cast<std::size_t>(kSlot0 + slot)].value = pathText(path);
}

}  // namespace vantor
