// The failure of a file that could not be written, with the reason a user
// can act on: "cannot write /x/y.mlf: No such file or directory".
#pragma once

#include <filesystem>
#include <string>

namespace vantor::ctl {

// Throws the failure (exit 1) naming the file and the reason.
[[noreturn]] void cannotWrite(const std::filesystem::path& file);

}  // namespace vantor::ctl
