// Qt reads the system's font configuration (fontconfig) the first time any
// text is measured, a few milliseconds of the start spent on the
// user-interface thread just as the main window creates its controls. This
// reads it on a thread of its own ("font-database") from the moment the
// application object exists, while the start does other work; Qt's font
// database is shared by all threads and guarded by Qt itself.
#pragma once

#include <thread>

namespace vantor {

// fontconfig's own start (its configuration files and the font caches,
// about 5 ms), which needs no Qt, read on a thread of its own
// ("font-config") from before Qt's application object exists; Qt's font
// database then has only the fonts to list. The thread runs at a lower
// priority: on a machine with few cores it takes the time the making of the
// application object and the settings' loading leave free instead of
// slowing them down (measured on two cores: first paint 47.7 against 52.7 ms
// at the same priority).
class FontConfigurationRead {
public:
    FontConfigurationRead();
    // Waits for the thread.
    ~FontConfigurationRead();
    FontConfigurationRead(const FontConfigurationRead&) = delete;
    FontConfigurationRead& operator=(const FontConfigurationRead&) = delete;

private:
    std::thread thread_;
};

class FontDatabaseWarmup {
public:
    // Starts reading; needs the application object.
    FontDatabaseWarmup();
    // Waits for the thread (see Wait).
    ~FontDatabaseWarmup();
    FontDatabaseWarmup(const FontDatabaseWarmup&) = delete;
    FontDatabaseWarmup& operator=(const FontDatabaseWarmup&) = delete;

    // Returns once the font configuration has been read.
    void Wait();

private:
    std::thread thread_;
};

}  // namespace vantor
