#!/usr/bin/env bash
# Runs fuzz targets side by side for a number of seconds each, every one on a fresh copy of
# its seeds (fuzz/corpus/NAME is only read), and prints one line of figures per target.
# Crashing inputs are kept in BUILD/fuzz-runs/NAME/; the exit status is 1 if any target failed.
#
#   fuzz/run.sh BUILD SECONDS [NAME...]      NAME: nrbf, prefs, scene, script, reminders, cli, config, synth (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."

[ $# -ge 2 ] || { echo "usage: $0 BUILD SECONDS [NAME...]" >&2; exit 2; }
build=$1
seconds=$2
shift 2
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(nrbf prefs scene script reminders cli config synth run)

# The longest input per target: past every limit of its reader (the scene, preferences,
# reminders and settings readers' 1 MiB files, the preferences' key count, the best-score
# file's 64 KiB), rather than libFuzzer's default of about 4 KB.
max_len() {
  case $1 in
    nrbf) echo 70000 ;;
    cli) echo 65536 ;;
    *) echo 1200000 ;;
  esac
}

pids=()
for name in "${names[@]}"; do
  work="$build/fuzz-runs/$name"
  rm -rf "$work"
  mkdir -p "$work/corpus"
  cp -R "fuzz/corpus/$name/." "$work/corpus/"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -max_len="$(max_len "$name")"
        -artifact_prefix="$work/")
  [ -f "fuzz/$name.dict" ] && args+=(-dict="fuzz/$name.dict")
  "$build/fuzz/${name}_fuzz" "${args[@]}" "$work/corpus" >"$work/log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  work="$build/fuzz-runs/$name"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log")
    figures=$(grep -E '^#[0-9]+' "$work/log" | tail -n 1 | grep -oE '(cov|ft|corp): [^ ]+' | tr '\n' ' ' || true)
    echo "fuzz $name: ok, ${runs:-?} runs in ${seconds}s (${speed:-?}/s), ${figures}"
  else
    status=1
    echo "fuzz $name: FAILED, full log in $work/log"
    # What went wrong, where, and the file holding the input.
    grep -E -A 8 'fuzz finding|runtime error|ERROR: AddressSanitizer|ERROR: libFuzzer: (timeout|out-of-memory)' \
      "$work/log" | grep -vE 'libFuzzer|libc\.so|__sanitizer|fuzzer::|nptl|raise\.c|abort\.c' | head -n 12 || true
    grep -E '^SUMMARY|Test unit written' "$work/log" || tail -n 20 "$work/log"
  fi
done
exit $status
