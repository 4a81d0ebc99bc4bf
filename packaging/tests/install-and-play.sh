#!/usr/bin/env bash
# Installs a build into a temporary prefix, copies the prefix elsewhere and
# plays from that copy to the board, working in a folder outside the source
# tree: the installed game must find its content from its own folder, not
# through a path of the build machine. Then validates the installed desktop
# entry and AppStream metadata and checks the icons and man pages are there.
#   install-and-play.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/shudu-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Everything the games write stays in $work: the XDG folders point into it,
# and HOME is an empty folder of its own that must still be empty at the end
# (a player's ~/.cache/shudu/screenshots is not ours to overwrite).
export HOME=$work/home XDG_CACHE_HOME=$work/xdg/cache XDG_DATA_HOME=$work/xdg/data
export XDG_CONFIG_HOME=$work/xdg/config
mkdir -p "$HOME"

cmake --install "$build" --prefix "$work/prefix" --strip >/dev/null
cp -a "$work/prefix" "$work/elsewhere"
rm -rf "$work/prefix"
prefix=$work/elsewhere

fail() { echo "install-and-play: $*" >&2; exit 1; }

for program in shudu shudu-levels; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program was not installed"
  # Compiled-in source paths would find the source tree's content by chance.
  if grep -qF "$source/content" "$prefix/bin/$program"; then
    fail "bin/$program holds the source tree's content path"
  fi
done
[ -d "$prefix/share/shudu/content/scenes" ] || fail "share/shudu/content was not installed"
[ ! -e "$prefix/share/shudu/content/prefabs/tests" ] || fail "test fixtures were installed"

cd "$work"
"$prefix/bin/shudu" --version | grep -qx "shudu [0-9][0-9.]*" || fail "shudu --version"
"$prefix/bin/shudu" --headless --data-dir "$work/data" \
  --script "$source/tests/scripts/first-run.script" >"$work/play.log" 2>&1 ||
  { cat "$work/play.log" >&2; fail "the installed game did not play to the board"; }

# --content-dir wins: with the installed content moved away, the game opens
# from the folder it names.
mv "$prefix/share/shudu/content" "$work/content"
printf 'frames 5\nexpect-scene StartGame\n' >"$work/start.script"
"$prefix/bin/shudu" --headless --content-dir "$work/content" --data-dir "$work/data2" \
  --scene StartGame --script "$work/start.script" >"$work/start.log" 2>&1 ||
  { cat "$work/start.log" >&2; fail "--content-dir was not followed"; }
mv "$work/content" "$prefix/share/shudu/content"

desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >/dev/null ||
  { appstreamcli validate --no-net --explain "$prefix"/share/metainfo/*.metainfo.xml; exit 1; }

icon=$(sed -n 's/^Icon=//p' "$prefix"/share/applications/*.desktop)
for size in 16 32 48 64 128 256 512; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png" ] || fail "icon ${size}x${size}"
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "scalable icon"
[ -s "$prefix/share/man/man6/shudu.6.gz" ] || fail "man page shudu(6)"
[ -s "$prefix/share/man/man1/shudu-levels.1.gz" ] || fail "man page shudu-levels(1)"
if [ -x "$prefix/bin/shudu-backend" ]; then
  [ -s "$prefix/share/man/man1/shudu-backend.1.gz" ] || fail "man page shudu-backend(1)"
fi
[ -s "$prefix/share/doc/shudu/copyright" ] || fail "share/doc/shudu/copyright"
[ -z "$(ls -A "$HOME")" ] || fail "the games wrote into \$HOME: $(cd "$HOME" && find . | head -5)"
echo "install-and-play: installed, moved and played to the board from $prefix"
