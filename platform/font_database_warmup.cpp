#include "platform/font_database_warmup.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>

#include "app/thread_name.h"

namespace vantor {

void ReadFontConfiguration() {
    // The configuration fontconfig makes current here is the one Qt's later
    // FcInit finds in place.
    (void)FcInit();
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
