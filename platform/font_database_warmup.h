// Qt reads the system's font configuration (fontconfig) the first time any
// text is measured, a few milliseconds of the start spent on the
// user-interface thread just as the main window creates its controls. This
// reads it on a thread of its own ("font-database") from the moment the
// application object exists, while the start does other work; Qt's font
// database is shared by all threads and guarded by Qt itself.
#pragma once

#include <thread>

namespace vantor {

// fontconfig's own start (its configuration files and the font caches),
// which needs no Qt: run before Qt's application object exists, it leaves
// Qt's font database only the listing of the fonts. Safe on any thread.
void ReadFontConfiguration();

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
