#include "platform/font_database_warmup.h"

#include <fontconfig/fontconfig.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QFontDatabase>
#include <QStringList>

#include "app/thread_name.h"

namespace vantor {

namespace {

// A nice value: below the program's other threads, above background work.
constexpr int kLowerPriority = 10;

}  // namespace

FontConfigurationRead::FontConfigurationRead() {
    thread_ = std::thread([] {
        // Raising a thread's nice value needs no privilege (lowering it
        // would): the thread ends at this priority.
        (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kLowerPriority);
        // The configuration fontconfig makes current here is the one Qt's
        // later FcInit finds in place.
        (void)FcInit();
    });
    nameThread(thread_, "font-config");
}

FontConfigurationRead::~FontConfigurationRead() {
    if (thread_.joinable())
        thread_.join();
}

FontDatabaseWarmup::FontDatabaseWarmup() {
    // Asking for the families makes Qt read the configuration and list the
    // installed fonts; no font is loaded here.
    thread_ = std::thread([] { (void)QFontDatabase::families(); });
    nameThread(thread_, "font-database");
}

FontDatabaseWarmup::~FontDatabaseWarmup() {
    Wait();
}

void FontDatabaseWarmup::Wait() {
    if (thread_.joinable())
        thread_.join();
}

}  // namespace vantor
