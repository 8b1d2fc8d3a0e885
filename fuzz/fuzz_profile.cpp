// Profile files come from disk and from imports of any file a user picks; the
// reader must survive any bytes. A file it accepts must also write back into a
// file that reads to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "model/profile_file.h"
#include "tests/support/file_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantor;
    static const auto input = fuzz::scratchFolder() / "input.psf";
    static const auto again = fuzz::scratchFolder() / "again.psf";
    fuzz::writeFile(input, data, size);
    ProfileSettings profile;
    const ProfileSettings untouched = profile;
    if (!parseProfileFile(input, profile)) {
        if (!(profile == untouched))  // a failed read leaves the profile alone
            __builtin_trap();
        return 0;
    }
    const std::u16string text = formatProfile(profile);
    const std::string bytes = test::utf16File(text);
    fuzz::writeFile(again, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ProfileSettings reread;
    if (!parseProfileFile(again, reread) || formatProfile(reread) != text)
        __builtin_trap();
    return 0;
}
