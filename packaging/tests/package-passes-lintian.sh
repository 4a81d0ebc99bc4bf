#!/usr/bin/env bash
# Makes the Debian package of a build in a temporary folder and holds it to
# Debian's rules: lintian reports no error, the programs are in /usr/games,
# the copyright file and changelog are where Debian looks, the man pages are
# there, and each stripped program's line tables are in the -dbgsym package
# under its build id (where the stack traces look for them).
#   package-passes-lintian.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/shudu-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "package-passes-lintian: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/shudu_*.deb)
ddeb=$(ls "$work"/out/shudu-dbgsym_*.ddeb 2>/dev/null) || fail "no -dbgsym package was made"

lintian --fail-on error --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian reports errors"; }
grep -E '^[EW]: ' "$work/lintian.log" || true

dpkg-deb -x "$deb" "$work/root"
dpkg-deb -x "$ddeb" "$work/dbg"
[ ! -e "$work/root/usr/bin" ] || fail "programs in /usr/bin: a games package keeps them in /usr/games"
for program in shudu shudu-levels shudu-backend; do
  exe=$work/root/usr/games/$program
  [ -x "$exe" ] || fail "/usr/games/$program is missing"
  readelf -S "$exe" | grep -q '\.debug_line' && fail "$program is not stripped"
  id=$(readelf -n "$exe" | sed -n 's/^ *Build ID: *//p')
  [ -n "$id" ] || fail "$program has no build id"
  debug=$work/dbg/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
  [ -s "$debug" ] || fail "the -dbgsym package holds no debug file for $program ($id)"
  readelf -S "$debug" | grep -q '\.debug_line' || fail "the debug file of $program has no line tables"
done
for doc in copyright changelog.gz; do
  [ -s "$work/root/usr/share/doc/shudu/$doc" ] || fail "/usr/share/doc/shudu/$doc is missing"
done
for page in man6/shudu.6.gz man1/shudu-levels.1.gz man1/shudu-backend.1.gz; do
  [ -s "$work/root/usr/share/man/$page" ] || fail "man page $page is missing"
done
# The installed layout still finds its content from /usr/games.
"$work/root/usr/games/shudu" --version | grep -qx "shudu [0-9][0-9.]*" || fail "shudu --version"
echo "package-passes-lintian: $(basename "$deb") and $(basename "$ddeb") pass"
