#!/usr/bin/env bash
# Starts the real development backend on a free port with the example seed,
# plays start-up against it headless to the start screen, and checks that the
# backend answered the game's update request.
#   play-against-backend.sh SHUDU SHUDU_BACKEND SOURCE_DIR
set -euo pipefail
shudu=$1
backend=$2
source=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/shudu-backend-play.XXXXXX")
backend_pid=""
cleanup() {
  if [ -n "$backend_pid" ]; then kill "$backend_pid" 2>/dev/null || true; wait "$backend_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "play-against-backend: $*" >&2; [ -f "$work/backend.log" ] && cat "$work/backend.log" >&2; exit 1; }

"$backend" --port 0 --db "$work/backend.db" --seed "$source/tools/devbackend/seed.example.json" \
  >"$work/backend.log" 2>&1 &
backend_pid=$!
url=""
for _ in $(seq 100); do
  url=$(sed -n 's/^shudu-backend: listening on \(http:[^ ]*\)$/\1/p' "$work/backend.log")
  [ -n "$url" ] && break
  kill -0 "$backend_pid" 2>/dev/null || fail "the backend did not start"
  sleep 0.05
done
[ -n "$url" ] || fail "the backend did not say where it listens"

"$shudu" --headless --backend "$url" --data-dir "$work/data" \
  --script "$source/tests/scripts/startup-backend.script" >"$work/play.log" 2>&1 ||
  { cat "$work/play.log" >&2; fail "start-up against the backend did not reach the start screen"; }
grep -q 'GET /backendNew/classes/action/update.act.php .* -> code' "$work/backend.log" ||
  { cat "$work/play.log" >&2; fail "the backend answered no update request"; }
echo "play-against-backend: start-up reached the start screen against $url"
