#!/usr/bin/env bash
# Runs every fuzz target of a build for a bounded time:
#   fuzz/run.sh BUILD_DIR [SECONDS]
# New inputs go to BUILD_DIR/fuzz/corpus/<target> (the seeds under
# fuzz/corpus/ stay as committed); a failing input is written to
# BUILD_DIR/fuzz/artifacts/ and the script fails. A target's extra libFuzzer
# flags, if it needs any, are the words of fuzz/<target>.options. Targets run
# side by side, FUZZ_JOBS at a time (default: one a core).
set -euo pipefail
build=$(cd "${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
artifacts="$build/fuzz/artifacts"
mkdir -p "$artifacts"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../tests/lsan.supp:print_suppressions=0}
jobs=${FUZZ_JOBS:-$(nproc)}

# One target's run; its lines are printed together when it ends, so that
# targets running side by side do not mix their output.
run_target() {
  local binary=$1 name work extra=() report
  name=$(basename "$binary")
  name=${name#fuzz_}
  work="$build/fuzz/corpus/$name"
  mkdir -p "$work"
  if [ -f "$here/$name.options" ]; then read -r -a extra <"$here/$name.options"; fi
  report="== $name (${seconds}s)"$'\n'
  # From a folder of its own: a file a fuzzed configuration names relative
  # to the working folder lands there.
  mkdir -p "$build/fuzz/cwd/$name"
  if ! (cd "$build/fuzz/cwd/$name" && exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$artifacts/$name-" \
      ${extra[@]+"${extra[@]}"} "$work" "$here/corpus/$name") >"$build/fuzz/$name.log" 2>&1; then
    report+="!! $name failed; see $build/fuzz/$name.log and $artifacts/"$'\n'
    report+=$(tail -40 "$build/fuzz/$name.log")$'\n'
    printf '%s' "$report"
    touch "$build/fuzz/$name.failed"
    return 1
  fi
  report+=$(grep -E '^stat::number_of_executed_units|^Done' "$build/fuzz/$name.log" || true)$'\n'
  printf '%s' "$report"
}

# Targets run side by side, one a core; a failed one leaves its mark.
rm -f "$build"/fuzz/*.failed
for binary in "$build"/fuzz/fuzz_*; do
  [ -x "$binary" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$binary" &
done
wait
if compgen -G "$build/fuzz/*.failed" >/dev/null; then exit 1; fi
