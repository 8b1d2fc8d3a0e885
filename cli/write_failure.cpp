/*
 * Turns an unwritable file into the run's failure, worded by cannotWriteMessage.
 */
#include "cli/write_failure.h"

#include "app/write_failure.h"
#include "cli/ctl_error.h"

namespace vantor::ctl {

void cannotWrite(const std::filesystem::path& file) {
    failure(cannotWriteMessage(file));
}

}  // namespace vantor::ctl
