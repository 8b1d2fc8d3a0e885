// The window system a desktop program starts on, chosen before its
// QApplication exists (the rules: platform/display/platform_choice.h).
// Qt itself aborts when the platform it was told to use cannot start; this
// picks one that can, falls back from Wayland to X11 (XWayland) and says so,
// or says why none can.
#pragma once

#include <string>

#include "platform/display/platform_choice.h"

namespace vantor {

// The session's facts: QT_QPA_PLATFORM, WAYLAND_DISPLAY (and whether its
// socket is there), DISPLAY, and the keys of the platform plugins found
// where Qt looks (QT_QPA_PLATFORM_PLUGIN_PATH, QT_PLUGIN_PATH, Qt's plugin
// folder, the program's folder).
DisplayEnvironment ReadDisplayEnvironment();

class QtPlatformStart {
public:
    // Decides, prints the notes on stderr as "PROGRAM: note", and sets
    // QT_QPA_PLATFORM for the QApplication about to be built.
    // lastResort: see choosePlatform.
    explicit QtPlatformStart(const char* program, const std::string& lastResort = {});
    QtPlatformStart(const char* program, const DisplayEnvironment& environment,
                    const std::string& lastResort = {});

    // False when no platform can start (the reasons are printed): the
    // program then ends with kNoDisplayExitCode instead of Qt's abort.
    bool CanStart() const { return !choice_.platform.empty(); }
    const PlatformChoice& Choice() const { return choice_; }

    // Once the QApplication exists: QT_QPA_PLATFORM gets back the value the
    // user had, so programs started from ours choose for themselves.
    void Started();

    // "# platform: NAME (chosen: LIST)", for the program's trace; NAME is
    // the platform Qt started.
    std::string TraceLine() const;

private:
    PlatformChoice choice_;
    bool hadRequest_ = false;
    std::string request_;
};

}  // namespace vantor
