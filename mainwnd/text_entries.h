// The language entries the main window shows, by what they label.
#pragma once

namespace vantor::mainwnd::text {

inline constexpr int kTitleButtons = 300;
inline constexpr int kTitleMacros = 301;
inline constexpr int kTitleBattery = 302;
inline constexpr int kTitlePower = 303;
inline constexpr int kHeaderDpi = 304;
inline constexpr int kHeaderLighting = 305;
inline constexpr int kHeaderPointer = 306;
inline constexpr int kHeaderPolling = 307;
inline constexpr int kHeaderLiftOff = 308;
inline constexpr int kHeaderDebounce = 309;
inline constexpr int kMacroManager = 310;
inline constexpr int kFactoryReset = 311;
inline constexpr int kProfileList = 312;
inline constexpr int kBatteryHigh = 313;  // 313-315: above 50 %, 20-50 %, below 20 %
inline constexpr int kSleepTime = 316;
inline constexpr int kMovingLight = 317;
inline constexpr int kMouseSettings = 318;
inline constexpr int kRate125 = 319;  // 319-322: the four rates
inline constexpr int kLiftOffNear = 323;
inline constexpr int kLiftOffFar = 324;
inline constexpr int kColours = 325;
inline constexpr int kBrightness = 326;
inline constexpr int kSpeed = 327;
inline constexpr int kDirection = 328;
inline constexpr int kPointerSpeed = 329;
inline constexpr int kSlow = 330;
inline constexpr int kFast = 331;
inline constexpr int kScrolling = 332;
inline constexpr int kLinesPerNotch = 333;
inline constexpr int kScreenAtATime = 334;
inline constexpr int kDoubleClickSpeed = 335;
inline constexpr int kPointerPrecision = 336;
inline constexpr int kLinesToScroll = 337;
inline constexpr int kDesktopSettingsNote = 338;
inline constexpr int kVersion = 339;
inline constexpr int kApply = 4;  // "OK"

// Names a screen reader gives controls that show a picture, not a text
// (%1 the number of the level, button, colour or profile slot); 425, the
// close button, is CAuxDialog::kCloseTextEntry.
inline constexpr int kMinimiseWindow = 426;
inline constexpr int kLevelOn = 427;
inline constexpr int kLevelColour = 428;
inline constexpr int kLevelBar = 429;
inline constexpr int kLevelValue = 430;
inline constexpr int kLevelSlider = 431;
inline constexpr int kButtonNumber = 432;
inline constexpr int kLightingEffect = 433;
inline constexpr int kColourNumber = 434;
inline constexpr int kDirectionUp = 435;
inline constexpr int kDirectionDown = 436;
inline constexpr int kBatteryGauge = 437;
inline constexpr int kProfileSlot = 438;
inline constexpr int kCurrentProfile = 439;
inline constexpr int kPollingRateList = 440;
inline constexpr int kDebounceTime = 441;

// The profile list and its slot menu.
inline constexpr int kProfileListFirst = 370;
inline constexpr int kProfileListAdd = 371;
inline constexpr int kSlotImport = 372;  // 372-375: import, export, rename, remove
inline constexpr int kSlotExport = 373;
inline constexpr int kSlotRename = 374;
inline constexpr int kRemoveCurrent = 376;
inline constexpr int kImportTitle = 377;
inline constexpr int kExportTitle = 378;
inline constexpr int kFirstProfileHidden = 386;
inline constexpr int kEmptyProfileRow = 387;
inline constexpr int kAllProfilesShown = 143;
// An import: why the file was not taken (%1 the file), what was mended.
inline constexpr int kImportCannotOpen = 400;
inline constexpr int kImportNotAProfile = 401;
inline constexpr int kImportNoPrimaryClick = 402;
inline constexpr int kImportNoDpiLevel = 403;
inline constexpr int kImportMendedLevel = 404;

// Notices.
inline constexpr int kNoticeTitle = 150;
inline constexpr int kSupportTitle = 340;
inline constexpr int kSupportContact = 341;
inline constexpr int kAccessProblem = 342;        // %1 the device node, %2 the udev rule
inline constexpr int kNoMouseSettings = 343;      // %1 the programs looked for
inline constexpr int kMouseSettingsFailed = 345;  // %1 the program that did not start
inline constexpr int kSaveFailed = 344;           // %1 the folder
inline constexpr int kApplying = 146;
inline constexpr int kKeepPrimaryClick = 151;
inline constexpr int kNotFirstMacroSet = 191;  // %1 the first set's name

// The lighting page: why a selected colour stays selected.
inline constexpr int kSteadyKeepsItsColour = 390;
inline constexpr int kOneColourNeeded = 391;
inline constexpr int kTwoColoursNeeded = 392;

}  // namespace vantor::mainwnd::text
