// Why a file could not be written, in words a user can act on ("No such file
// or directory"): the writers only say that they failed.
#pragma once

#include <filesystem>
#include <string>

namespace vantor {

// Looks at the file and its folder: a missing folder, a folder that is a
// file, one without write permission, a file that is a folder or read-only.
// Empty when nothing explains it.
std::string writeFailureReason(const std::filesystem::path& file);

// "cannot write FILE: REASON" (without ": REASON" when there is none).
std::string cannotWriteMessage(const std::filesystem::path& file);

}  // namespace vantor
