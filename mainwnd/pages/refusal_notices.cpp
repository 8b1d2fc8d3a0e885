#include "mainwnd/pages/refusal_notices.h"

#include "mainwnd/text_entries.h"
#include "model/lighting_effects.h"

namespace vantor::mainwnd {

namespace {

using edit::ImportProblem;
using edit::Refusal;

// Why a selected colour stays selected, by the effect that needs it.
int KeptColourEntry(int effect) {
    switch (effect) {
        case effect::kSteady:
            return text::kSteadyKeepsItsColour;
        case effect::kMultiColour:
            return text::kTwoColoursNeeded;
        default:
            return text::kOneColourNeeded;
    }
}

// Why an import was not taken (%1 the file); 0 when no import ran.
int ImportEntry(ImportProblem problem) {
    switch (problem) {
        case ImportProblem::None:
            return 0;
        case ImportProblem::CannotOpen:
            return text::kImportCannotOpen;
        case ImportProblem::NoPrimaryClick:
            return text::kImportNoPrimaryClick;
        case ImportProblem::NoDpiLevel:
            return text::kImportNoDpiLevel;
        case ImportProblem::NotAProfile:
            break;
    }
    return text::kImportNotAProfile;
}

Notice Entry(int entry, std::optional<QString> arg = std::nullopt) {
    return Notice{entry, std::move(arg), false};
}

}  // namespace

std::optional<Notice> NoticeFor(Refusal refusal, const NoticeFacts& facts) {
    switch (refusal) {
        case Refusal::None:
        case Refusal::LastEnabledLevel:  // its box turns back on
        case Refusal::NotForEffect:      // the effect's controls are hidden
        case Refusal::BadName:           // the name dialogs answer it themselves
            return std::nullopt;
        case Refusal::LastPrimaryClick:
            return Notice{text::kKeepPrimaryClick, std::nullopt, true};
        case Refusal::NotFirstMacroSet:
            return Entry(text::kNotFirstMacroSet, facts.firstMacroSet);
        case Refusal::LastSelectedColour:
            return Entry(KeptColourEntry(facts.effect));
        case Refusal::CurrentProfile:
            return Entry(text::kRemoveCurrent);
        case Refusal::AllShown:
            return Entry(text::kAllProfilesShown);
        case Refusal::NotShown:
            // Only a click in the profile list asks to switch to a profile.
            if (facts.listEntry < 0)
                return std::nullopt;
            return Entry(facts.listEntry >= 2 && facts.listEntry <= 6 ? text::kEmptyProfileRow
                                                                      : text::kFirstProfileHidden);
        case Refusal::FileFailed:
            if (const int entry = ImportEntry(facts.importProblem); entry != 0)
                return Entry(entry, facts.file);
            return Notice{};
        case Refusal::OutOfRange:
        case Refusal::DpiNotOnSensor:
        case Refusal::UnknownSensor:
            break;
    }
    return Notice{};
}

}  // namespace vantor::mainwnd
