#include "tools/vantorctl/write_failure.h"

#include "app/write_failure.h"
#include "tools/vantorctl/ctl_error.h"

namespace vantor::ctl {

void cannotWrite(const std::filesystem::path& file) {
    failure(cannotWriteMessage(file));
}

}  // namespace vantor::ctl
