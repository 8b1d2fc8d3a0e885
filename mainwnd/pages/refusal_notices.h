// What a refused change tells the user: one table from the rule's refusal
// to the notice the window shows, in the window's language. The rules of
// edit/ say why they refused; the wording is the window's.
#pragma once

#include <QString>
#include <optional>

#include "edit/edit_result.h"
#include "edit/profile_rules.h"

namespace vantor::mainwnd {

// What a notice's wording needs beyond the refusal itself.
struct NoticeFacts {
    QString firstMacroSet{};  // the set whose macros reach the mouse
    int effect = -1;          // the lighting effect that needs its colours
    int listEntry = -1;       // the profile list's entry that was clicked (1-7)
    edit::ImportProblem importProblem = edit::ImportProblem::None;
    QString file{};  // the file an import read
};

struct Notice {
    int entry = 0;               // language entry of the text; 0: the rule's own message
    std::optional<QString> arg;  // %1 of the entry, for an entry that has one
    // Shown once the menus that made the choice have gone (timer 20).
    bool afterMenus = false;
};

// The notice of a refusal; none for a refusal the controls already show (the
// last DPI level's box turns back on) or that hidden controls cannot cause.
std::optional<Notice> NoticeFor(edit::Refusal refusal, const NoticeFacts& facts);

}  // namespace vantor::mainwnd
