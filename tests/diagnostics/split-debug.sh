#!/usr/bin/env bash
# A test binary as a package ships it: stripped, its debug information in a
# separate file named by a debug link. With the debug file beside it, an
# exception report still names file:line; without it, the report says plainly
# that there are no line tables.
#   split-debug.sh TEST_EXECUTABLE
set -euo pipefail
exe=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/shudu-split-debug.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "split-debug: $*" >&2; exit 1; }

copy=$work/$(basename "$exe")
cp "$exe" "$copy"
objcopy --only-keep-debug "$copy" "$copy.debug"
objcopy --strip-debug --add-gnu-debuglink="$copy.debug" "$copy"
readelf -S "$copy" | grep -q '\.debug_line' && fail "the copy still holds its line tables"

run() { "$copy" --gtest_filter=ReportPlacesTest.* >"$work/out.log" 2>&1 || { cat "$work/out.log" >&2; fail "$1"; }; }

run "with its debug file beside it, the report did not hold"
grep -q 'ReportPlacesTest.cpp:[0-9]' "$work/out.log" ||
  { cat "$work/out.log" >&2; fail "the debug file was not read: no file:line"; }

rm "$copy.debug"
run "without its debug file, the report did not hold"
grep -qF 'no file:line: this build carries no line tables' "$work/out.log" ||
  { cat "$work/out.log" >&2; fail "a report without places does not say so"; }
echo "split-debug: file:line from the debug file; a plain note without it"
