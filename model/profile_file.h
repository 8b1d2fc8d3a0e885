// The profile file (.psf): one profile as 91 lines of UTF-16LE text with a
// byte-order mark and line-feed line ends. Each line is a key, "=" and a value;
// the reader is positional: it takes the lines in their fixed order, finds the
// first "=" of each and reads upper-case hex fields at fixed offsets after it.
// Keys are never compared.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/damaged_file.h"
#include "app/language_table.h"
#include "model/profile_settings.h"

namespace vantor {

inline constexpr int kProfileLineCount = 91;
inline constexpr std::size_t kAllActionLength = 2688;  // 336 actions x 8 hex digits

enum class ProfileReadError {
    None,
    CannotOpen,        // missing, or the open failed
    Unreadable,        // present, but not a regular file or this user may not read it
    TooLarge,          // larger than any profile the program writes
    BadHeader,         // first line not exactly "[Setting]"
    MissingLine,       // the file ends before the last button's action line
    MissingEquals,     // a line without "=", or with "=" first where a key is required
    EmptyActionCount,  // "MacroActionNum" with nothing after the "="
    BadActionLength,   // "AllAction" value not exactly 2688 characters
};

struct ProfileReadResult {
    ProfileReadError error = ProfileReadError::None;
    int line = 0;  // 1-based line of the fault; 0 when it is not about one line
    // After a failed read of a slot's own file: the damaged file was kept as
    // NAME.bad, and the defaults were written back to the slot's file.
    bool keptDamaged = false;
    bool rewritten = false;
    KeptFile keptCopy;  // where the damaged file was kept

    explicit operator bool() const { return error == ProfileReadError::None; }
};

// A short English description of the error, for the command-line tool and logs.
std::u16string_view describeProfileError(ProfileReadError error);

// The whole file text after the byte-order mark.
std::u16string formatProfile(const ProfileSettings& profile);

// Writes the profile to the path (create or replace). The old file stays as it
// was unless every byte reached the disk; returns whether the file was written.
bool writeProfile(const ProfileSettings& profile, const std::filesystem::path& path);

// The same, but leaves a file that already holds exactly this profile alone
// (the delayed save of all five slots).
bool updateProfileFile(const ProfileSettings& profile, const std::filesystem::path& path);

// Reads a profile file into `out`. On failure `out` is left exactly as it was.
ProfileReadResult parseProfileFile(const std::filesystem::path& path, ProfileSettings& out);

// What a failed read falls back to: the slot's index (for the default name), the
// slot's configured file, and what the defaults depend on.
struct ProfileSlotContext {
    int slot = 0;
    std::filesystem::path slotPath;
    const LanguageTable& language;
    SensorId sensor = kDefaultSensor;
};

// Reads `path` into the slot's profile. When `path` is the slot's own file
// and it is damaged or missing, the file is kept as NAME.bad, the profile is reset to
// its defaults and written back to the slot's file. A failed import from any
// other file changes nothing: the slot keeps its profile and its file, and
// so does a slot file that this user may not read (Unreadable).
ProfileReadResult readProfile(ProfileSettings& profile, const std::filesystem::path& path,
                              const ProfileSlotContext& slot);

}  // namespace vantor
