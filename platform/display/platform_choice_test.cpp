/*
 * Checks choosePlatform against environments built by Session, mostly in tables of rows. Session
 * marks the compositor reachable whenever WAYLAND_DISPLAY is given, so the tests that need an
 * unreachable one clear the flag afterwards. Mentions looks for a piece of text in any note, which
 * keeps the checks independent of note order except where the count matters.
 */
#include "platform/display/platform_choice.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// kBoth includes "offscreen", so the offscreen request and last-resort cases find it installed.
const std::set<std::string> kBoth = {"xcb", "wayland", "wayland-egl", "offscreen"};
// kNoWayland has no Wayland plugin of any name, so Wayland can never start with it.
const std::set<std::string> kNoWayland = {"xcb", "offscreen"};

DisplayEnvironment Session(std::string wayland, std::string x11,
                           std::set<std::string> plugins = kBoth) {
    DisplayEnvironment env;
    env.waylandDisplay = std::move(wayland);
    // The compositor counts as reachable exactly when a display name is given.
    env.waylandReachable = !env.waylandDisplay.empty();
    env.x11Display = std::move(x11);
    env.plugins = std::move(plugins);
    return env;
}

bool Mentions(const PlatformChoice& choice, const std::string& text) {
    for (const std::string& note : choice.notes)
        if (note.find(text) != std::string::npos)
            return true;
    return false;
}

TEST(PlatformChoice, SessionWithoutRequestPrefersNativeWaylandWithX11Behind) {
    struct Row {
        const char* wayland;
        const char* x11;
        std::set<std::string> plugins;
        const char* platform;
        bool noted;
    };
    // In the last row only "wayland" is installed, so xcb drops out. No note follows, because the
    // session still starts on Wayland first.
    const Row rows[] = {
        {"wayland-1", ":0", kBoth, "wayland;xcb", false},
        {"wayland-1", "", kBoth, "wayland", false},
        {"", ":0", kBoth, "xcb", false},
        {"wayland-1", ":0", kNoWayland, "xcb", true},  // no qt6-wayland: XWayland
        {"wayland-1", ":0", {"wayland"}, "wayland", false},
    };
    for (const Row& row : rows) {
        const PlatformChoice choice = choosePlatform(Session(row.wayland, row.x11, row.plugins));
        EXPECT_EQ(choice.platform, row.platform)
            << "WAYLAND_DISPLAY=" << row.wayland << " DISPLAY=" << row.x11;
        // Only whether any note was written is checked, not its text.
        EXPECT_EQ(!choice.notes.empty(), row.noted) << "for " << row.platform;
    }
}

TEST(PlatformChoice, MissingWaylandPluginFallsBackToXWaylandAndNamesThePackage) {
    const PlatformChoice choice = choosePlatform(Session("wayland-1", ":1", kNoWayland));
    EXPECT_EQ(choice.platform, "xcb");
    EXPECT_TRUE(Mentions(choice, "qt6-wayland"));
    // "XWayland" comes from the fallback note written when there is no request; "qt6-wayland"
    // comes from the package hint.
    EXPECT_TRUE(Mentions(choice, "XWayland"));
}

TEST(PlatformChoice, UnreachableCompositorFallsBackToX11) {
    DisplayEnvironment env = Session("wayland-9", ":0");
    env.waylandReachable = false;
    const PlatformChoice choice = choosePlatform(env);
    EXPECT_EQ(choice.platform, "xcb");
    // The note names the display that did not answer, not the default.
    EXPECT_TRUE(Mentions(choice, "WAYLAND_DISPLAY=wayland-9"));
}

TEST(PlatformChoice, RequestedPlatformIsHonouredWhenItCanStart) {
    struct Row {
        const char* requested;
        const char* platform;
    };
    // In a Wayland session with DISPLAY and every plugin, each request can start. It is therefore
    // returned as the user wrote it, only trimmed, with no session platforms added.
    const Row rows[] = {
        {"xcb", "xcb"},                                // XWayland chosen in a Wayland session
        {"wayland", "wayland"},                        // no X11 fallback added to a request
        {"offscreen", "offscreen"},                    // needs no display
        {"xcb;wayland", "xcb;wayland"},                // the order is the user's
        {" wayland:nogl ; xcb ", "wayland:nogl;xcb"},  // options kept, blanks dropped
    };
    for (const Row& row : rows) {
        DisplayEnvironment env = Session("wayland-1", ":0");
        env.requested = row.requested;
        const PlatformChoice choice = choosePlatform(env);
        EXPECT_EQ(choice.platform, row.platform) << "for QT_QPA_PLATFORM=" << row.requested;
        EXPECT_TRUE(choice.notes.empty()) << "for QT_QPA_PLATFORM=" << row.requested;
    }
}

TEST(PlatformChoice, RequestedPluginThatIsMissingIsDroppedAndSaid) {
    DisplayEnvironment env = Session("wayland-1", ":0", kNoWayland);
    env.requested = "wayland";
    const PlatformChoice choice = choosePlatform(env);
    EXPECT_EQ(choice.platform, "xcb");
    // The first note is about the dropped entry and its package; the second is "starting on X11
    // (xcb) instead".
    ASSERT_EQ(choice.notes.size(), 2u);
    EXPECT_NE(choice.notes[0].find("\"wayland\" from QT_QPA_PLATFORM"), std::string::npos)
        << choice.notes[0];
    EXPECT_NE(choice.notes[0].find("qt6-wayland"), std::string::npos) << choice.notes[0];
    EXPECT_NE(choice.notes[1].find("X11"), std::string::npos) << choice.notes[1];

    // Of a list, the entries that can start are kept as they are.
    env.requested = "wayland;xcb";
    // xcb survives the request, so the early return skips the session and leaves only the
    // dropped-entry note.
    const PlatformChoice partly = choosePlatform(env);
    EXPECT_EQ(partly.platform, "xcb");
    EXPECT_EQ(partly.notes.size(), 1u);

    // A plugin nobody has heard of falls back to the session as well.
    env = Session("", ":0");
    env.requested = "nosuchplatform";
    // An unknown name fails as "not installed" and the session's xcb is used.
    EXPECT_EQ(choosePlatform(env).platform, "xcb");
}

TEST(PlatformChoice, RequestedWaylandWithoutCompositorFallsBackToX11) {
    DisplayEnvironment env = Session("", ":0");
    env.requested = "wayland";
    const PlatformChoice choice = choosePlatform(env);
    EXPECT_EQ(choice.platform, "xcb");
    // WAYLAND_DISPLAY is empty, so the problem is reported at the default "wayland-0".
    EXPECT_TRUE(Mentions(choice, "no Wayland compositor answers at WAYLAND_DISPLAY=wayland-0"));
}

TEST(PlatformChoice, NothingUsableGivesNoPlatformAndSaysWhy) {
    const PlatformChoice none = choosePlatform(Session("", ""));
    EXPECT_TRUE(none.platform.empty());
    EXPECT_TRUE(Mentions(none, "neither WAYLAND_DISPLAY nor DISPLAY is set"));

    // A Wayland session without the plugin and without XWayland.
    const PlatformChoice noPlugin = choosePlatform(Session("wayland-1", "", kNoWayland));
    EXPECT_TRUE(noPlugin.platform.empty());
    EXPECT_TRUE(Mentions(noPlugin, "qt6-wayland"));
    // WAYLAND_DISPLAY is set, so the note about neither display being set must not appear.
    EXPECT_FALSE(Mentions(noPlugin, "neither"));

    // A program that can work without a screen takes its last resort.
    const PlatformChoice rendering = choosePlatform(Session("", ""), "offscreen");
    EXPECT_EQ(rendering.platform, "offscreen");
    ASSERT_EQ(rendering.notes.size(), 1u);
    EXPECT_NE(rendering.notes[0].find("working without one"), std::string::npos);
    // The last resort is ignored while the session can start on something.
    EXPECT_EQ(choosePlatform(Session("", ":0"), "offscreen").platform, "xcb")
        << "only when nothing else can start";
    EXPECT_TRUE(choosePlatform(Session("", "", {"xcb"}), "offscreen").platform.empty())
        << "a last resort that is not installed";

    // No plugin at all for the X server that is there.
    const PlatformChoice noXcb = choosePlatform(Session("", ":0", {"offscreen"}));
    EXPECT_TRUE(noXcb.platform.empty());
    EXPECT_TRUE(Mentions(noXcb, "\"xcb\" is not installed"));
}

}  // namespace
}  // namespace vantor
