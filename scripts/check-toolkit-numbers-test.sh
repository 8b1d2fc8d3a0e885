#!/usr/bin/env bash
# Checks check-toolkit-numbers.sh on planted sources: a window's number in
# code fails it; comments, strings, hex constants, tests and the toolkit's
# own named constants do not.
set -euo pipefail

check="$(cd "$(dirname "$0")" && pwd)/check-toolkit-numbers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/ui"
failures=0

expect() {  # expect pass|fail NAME SOURCE
    local want=$1 name=$2 source=$3
    rm -f "$work"/ui/*
    printf '%s\n' "int clean = 1;" >"$work/ui/clean.cpp"
    printf '%s\n' "$source" >"$work/ui/planted.cpp"
    local got=pass
    "$check" "$work" >"$work/out" 2>&1 || got=fail
    if [[ $got != "$want" ]]; then
        echo "FAIL: $name: expected $want, got $got" >&2
        cat "$work/out" >&2
        failures=$((failures + 1))
    elif [[ $want == fail ]] && ! grep -q '^ui/planted.cpp:[0-9]*: ' "$work/out"; then
        echo "FAIL: $name: the finding does not name its file and line" >&2
        cat "$work/out" >&2
        failures=$((failures + 1))
    fi
}

expect fail "an identifier compared" $'void f(int id_) {\n    if (id_ == 3502) g();\n}'
expect fail "a message sent" 'SendToOwner(1048, NotifyParam(), 1);'
expect fail "a table of numbers" 'constexpr unsigned kByKind[] = {1029, 1032};'
expect fail "an allowed name with another value" 'static constexpr int kId = 3504;'
expect fail "a number after a block comment ends" $'/* about\n   3502 */ int x = 2049;'
expect pass "numbers in comments" $'// button 3502 reports moves\nint x = 0;  // 2049-2053\n/* 1029 */'
expect pass "numbers in strings" 'auto s = QStringLiteral("1000hz_%1.png"); char c = '"'"'1'"'"';'
expect pass "hex and small numbers" 'unsigned f = 0x40024 | 0x1000; int w = 161 * 22;'
expect pass "the toolkit's own constants" $'static constexpr int kId = 3503;\nstatic constexpr int kCloseId = 2004;'
expect pass "decimals and names" 'double d = 1.2500; int k2049 = 0;'

rm -f "$work"/ui/*
printf '%s\n' 'EXPECT_EQ(id, 3502);' >"$work/ui/controls_test.cpp"
printf '%s\n' 'int id = 3502;' >"$work/ui/test_dialog.h"
printf '%s\n' "int clean = 1;" >"$work/ui/clean.cpp"
if ! "$check" "$work" >"$work/out" 2>&1; then
    echo "FAIL: tests and test helpers are not exempt" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
fi

if [[ $failures != 0 ]]; then
    echo "check-toolkit-numbers-test: $failures case(s) failed" >&2
    exit 1
fi
echo "check-toolkit-numbers-test: all cases pass"
