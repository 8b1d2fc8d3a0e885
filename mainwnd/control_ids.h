// The main window's control identifiers and message numbers. A control's
// identifier is also the number of the message it notifies the window with;
// drop-down boxes notify with the message number they were created with.
#pragma once

namespace vantor::mainwnd {

namespace id {
// Title bar and left column.
inline constexpr int kClose = 2001;
inline constexpr int kMinimise = 2002;
inline constexpr int kMousePicture = 3400;  // also the button markers
inline constexpr int kBatteryLegendSwatch = 3401;
inline constexpr int kLeftLabel = 3402;  // battery legend labels, lighting-while-moving label
inline constexpr int kBatteryPercent = 3405;
inline constexpr int kSleepLabel = 3407;
inline constexpr int kSleepDial = 3500;
inline constexpr int kMovingLight = 3501;
inline constexpr int kFirstFunctionBox = 2013;  // 2013-2021, boxes 1-9
inline constexpr int kFunctionBoxCount = 9;
inline constexpr int kShownFunctionBoxes = 7;  // the mouse's seven buttons
inline constexpr int kMacroManager = 2062;

// Profiles (all but the list button stay hidden).
inline constexpr int kProfileSelector = 3100;
inline constexpr int kFirstProfileSlot = 2049;  // 2049-2053, profile 0-4
inline constexpr int kProfileAdd = 2071;
inline constexpr int kProfileRename = 2068;
inline constexpr int kProfileExport = 2069;
inline constexpr int kProfileImport = 2070;
inline constexpr int kProfileList = 3502;

// Section title bars of the left column.
inline constexpr int kTitleButtons = 3007;
inline constexpr int kTitleBattery = 3008;
inline constexpr int kTitleMacros = 3009;
inline constexpr int kTitlePower = 3010;

// Panel headers of the right column.
inline constexpr int kHeaderDpi = 3001;
inline constexpr int kHeaderLighting = 3002;
inline constexpr int kHeaderPointer = 3003;
inline constexpr int kHeaderPolling = 3004;
inline constexpr int kHeaderLiftOff = 3011;
inline constexpr int kHeaderDebounce = 3012;

// Bottom row.
inline constexpr int kApply = 2047;
inline constexpr int kFactoryReset = 2045;
inline constexpr int kVersion = 3021;
inline constexpr int kWebLink = 3503;

// DPI panel: one of each per level 0-7.
inline constexpr int kLevelEnable = 3260;
inline constexpr int kLevelColour = 3270;
inline constexpr int kLevelSlider = 3280;
inline constexpr int kLevelSelector = 3290;
inline constexpr int kLevelValue = 3300;

// Lighting panel.
inline constexpr int kEffect = 3120;
inline constexpr int kSpeed = 3200;
inline constexpr int kSpeedText = 3210;
inline constexpr int kBrightness = 3220;
inline constexpr int kBrightnessText = 3230;
inline constexpr int kFirstColourChoice = 3180;  // 3180-3187
inline constexpr int kColourChoiceCount = 8;
inline constexpr int kDirectionFirst = 3240;
inline constexpr int kDirectionSecond = 3250;
inline constexpr int kColourLabel = 3161;
inline constexpr int kBrightnessLabel = 3162;
inline constexpr int kSpeedLabel = 3163;
inline constexpr int kDirectionLabel = 3164;
inline constexpr int kSpeedTrack = 3190;
inline constexpr int kBrightnessTrack = 3191;

// System pointer panel: only the settings button is ever shown.
inline constexpr int kPointerSpeed = 2043;
inline constexpr int kScrollLines = 2041;
inline constexpr int kDoubleClickSpeed = 2044;
inline constexpr int kAcceleration = 2030;
inline constexpr int kScrollByLines = 2009;
inline constexpr int kScrollByPage = 2010;
inline constexpr int kSystemMouseSettings = 3330;
inline constexpr int kFirstPointerLabel = 3130;  // 3130-3141
inline constexpr int kPointerLabelCount = 12;

// Polling panel.
inline constexpr int kPollingList = 3110;
inline constexpr int kFirstRate = 3030;       // 3030-3033: 125, 250, 500, 1000 Hz
inline constexpr int kFirstRateLabel = 3142;  // 3142-3145

// Lift-off panel.
inline constexpr int kLiftOffNear = 3510;  // distance 1
inline constexpr int kLiftOffFar = 3511;   // distance 2
inline constexpr int kLiftOffNearLabel = 3520;
inline constexpr int kLiftOffFarLabel = 3521;

// Key debounce panel (never shown).
inline constexpr int kDebounce = 3530;
inline constexpr int kDebounceTrack = 3531;
inline constexpr int kDebounceText = 3532;
}  // namespace id

namespace msg {
// Drop-down boxes: (message, box identifier, action).
inline constexpr unsigned kFunctionBox = 1028;
inline constexpr unsigned kProfileBox = 1124;
inline constexpr unsigned kPollingBox = 1134;
inline constexpr unsigned kEffectBox = 1144;
// The mouse changed its level or rate by itself: show the on-screen display.
inline constexpr unsigned kMouseChanged = 1067;
// A second start asks the running program to show itself.
inline constexpr unsigned kShowYourself = 2999;
// Posted to end the program (the last device went).
inline constexpr unsigned kQuit = 0x0012;
}  // namespace msg

// The window's popup slots, one per menu that may be open at a time.
namespace popup_slot {
inline constexpr int kFunctionMenu = 0;
// A function table's submenu or the macro library (which keeps its set list itself).
inline constexpr int kFunctionSubmenu = 1;
inline constexpr int kProfileList = 7;
inline constexpr int kProfileSlotMenu = 8;
inline constexpr int kEffectMenu = 9;
}  // namespace popup_slot

// Timer 40 keeps the window hidden while it may not be shown; it runs only
// while the window is up and may not be (a show starts it). The other
// numbered timers are in session/monitor/connection_monitor.h (30, 50, 70, 80,
// 110); 1-8, 20 and 60 belong to the pages.
inline constexpr int kHideTimer = 40;

}  // namespace vantor::mainwnd
