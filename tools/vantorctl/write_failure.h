// The failure of a file that could not be written, with the reason a user
// can act on: "cannot write /x/y.mlf: No such file or directory".
#pragma once

#include <filesystem>
#include <string>

namespace vantor::ctl {

// Why `file` cannot be written, found by looking at the file and its folder
// (the writers only say that they failed): a missing folder, a folder that is
// a file, one without write permission, a file that is a folder or read-only.
// Empty when nothing explains it.
std::string writeFailureReason(const std::filesystem::path& file);

// Throws the failure (exit 1) naming the file and the reason.
[[noreturn]] void cannotWrite(const std::filesystem::path& file);

}  // namespace vantor::ctl
