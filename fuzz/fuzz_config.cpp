// config.ini is a plain file a user may edit by hand; the reader must survive
// any bytes, and a configuration it accepts must write back into a file that
// reads to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "model/config_file.h"
#include "tests/support/file_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantor;
    static const auto input = fuzz::scratchFolder() / "config.ini";
    static const auto again = fuzz::scratchFolder() / "again.ini";
    static const AppConfig defaults = AppConfig::defaults("/data");
    fuzz::writeFile(input, data, size);
    AppConfig config = defaults;
    const ConfigReadResult result = parseAppConfigFile(input, config);
    if (!result) {
        if (!(config == defaults))  // a failed read leaves the pairs alone
            __builtin_trap();
        return 0;
    }
    // The typed accessors take whatever text the file held.
    (void)config.sensor();
    (void)config.preST();
    (void)config.currentProfile();
    (void)config.profileShowList(result.pairsRead % 6);
    (void)config.slotPath(result.pairsRead % 6);

    const std::u16string text = formatAppConfig(config);
    const std::string bytes = test::utf16File(text);
    fuzz::writeFile(again, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    AppConfig reread = defaults;
    if (!parseAppConfigFile(again, reread) || formatAppConfig(reread) != text)
        __builtin_trap();
    return 0;
}
