#!/usr/bin/env bash
# Fails when the skinned toolkit (ui/) names a window's control identifier or
# message number. The windows own those numbers and hand them to the toolkit
# at construction (radio groups, tab choices, popup close messages, the
# category menu's messages); a number copied into ui/ would silently break
# when its owner changes it.
#
# Every literal from 1000 to 3999 (the range of the windows' identifiers and
# messages) in the toolkit's sources is refused, after comments and string
# literals are removed, unless it is one of the toolkit's own named constants
# below: the dialog contract every skinned dialog shares, the controls whose
# identifier is part of what they are, the popups' closed notice and the
# frame's size. Tests and test helpers (*_test.cpp, test_*.h) are exempt.
#
# Usage: check-toolkit-numbers.sh [SOURCE_ROOT]   (default: this checkout)
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"

# NAME=VALUE: a literal is allowed only as the initialiser of that name.
allowed="kCloseId=2004 kConfirmId=2010 kCancelId=2011 kClosedMessage=1025 \
kId=3406 kId=3500 kId=3503 kId=2015 kId=2020 \
kFrameSourceWidth=1127 windowWidth_=2254 windowHeight_=1480"
# CDlgBase: close, OK and cancel buttons; CWndPopup: the popup went away;
# the battery gauge, sleep dial and link, the macro manager's two list views;
# the main frame bitmap's width and CDlgBase's default size.

mapfile -d '' files < <(find "$root/ui" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \) \
    ! -name '*_test.cpp' ! -name 'test_*.h' -print0 | sort -z)
if [[ ${#files[@]} == 0 ]]; then
    echo "check-toolkit-numbers: no sources under $root/ui" >&2
    exit 2
fi

awk -v root="$root/" -v allowed="$allowed" -v quote="'" '
BEGIN {
    n = split(allowed, entries, " ")
    for (i = 1; i <= n; ++i) {
        split(entries[i], kv, "=")
        names[i] = kv[1]
        values[i] = kv[2]
    }
    bad = 0
}
FNR == 1 { inComment = 0; file = FILENAME; sub("^" root, "", file) }
{
    # Drop comments and string and character literals, keeping the line.
    line = $0
    out = ""
    while (line != "") {
        if (inComment) {
            end = index(line, "*/")
            if (end == 0) { line = ""; break }
            line = substr(line, end + 2)
            inComment = 0
            continue
        }
        if (match(line, "//|/[*]|\"|" quote) == 0) { out = out line; break }
        out = out substr(line, 1, RSTART - 1)
        token = substr(line, RSTART, RLENGTH)
        line = substr(line, RSTART + RLENGTH)
        if (token == "//") break
        if (token == "/*") { inComment = 1; continue }
        # A literal: skip to its unescaped closing quote.
        while (line != "") {
            c = substr(line, 1, 1)
            line = substr(line, 2)
            if (c == "\\") { line = substr(line, 2); continue }
            if (c == token) break
        }
        out = out token token
    }
    rest = out
    while (match(rest, /(^|[^0-9A-Za-z_.])[1-3][0-9][0-9][0-9]([^0-9A-Za-z_.]|$)/)) {
        found = substr(rest, RSTART, RLENGTH)
        gsub(/[^0-9]/, "", found)
        rest = substr(rest, RSTART + RLENGTH - 1)
        ok = 0
        for (i = 1; i <= n && !ok; ++i)
            if (values[i] == found &&
                out ~ ("(^|[^A-Za-z0-9_])" names[i] "[ \t]*=[ \t]*" found "([^0-9]|$)"))
                ok = 1
        if (!ok) {
            printf "%s:%d: %s: a window'"'"'s identifier or message number in the toolkit; " \
                   "let the window pass it at construction\n", file, FNR, found > "/dev/stderr"
            bad = 1
        }
    }
}
END { exit bad }
' "${files[@]}" || {
    echo "check-toolkit-numbers: FAILED" >&2
    exit 1
}
echo "check-toolkit-numbers: ui/ names no window identifier or message number (${#files[@]} files)"
