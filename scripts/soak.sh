#!/usr/bin/env bash
# The soak (make soak): what `make test` runs briefly, run long, in a build of
# its own without sanitizers (RelWithDebInfo), in the folder given as $1
# (build/soak by default):
#
#  1. the window's random-input test for SOAK_STEPS steps (100,000), seeded
#     with SOAK_SEED when it is set (else a fresh seed, which the test
#     prints: ZORVEL_RANDOM_SEED=<seed> replays the run);
#  2. zorvel-cli over generated CSV rows for each command that reads them
#     (ff, re, dp, flow, size), first SOAK_SMALL_ROWS (1 million) rows, then
#     SOAK_ROWS (10 million), streamed from scripts/soak-rows.awk into its
#     standard input, so that no file of rows needs disk space. Each run's
#     peak resident memory and wall time come from GNU time. A run must end
#     with exit status 1 (one row in a thousand is broken on purpose), write
#     one line per line read, none with "nan" or "inf", and peak within
#     SOAK_RSS_SLACK_KB (4096) of the smaller run of its command: the memory
#     must not grow with the input.
#
# At the end a table of the figures, as bench/README.md records them.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/soak}
steps=${SOAK_STEPS:-100000}
small_rows=${SOAK_SMALL_ROWS:-1000000}
rows=${SOAK_ROWS:-10000000}
slack_kb=${SOAK_RSS_SLACK_KB:-4096}
jobs=${JOBS:-$(nproc)}

for tool in /usr/bin/time awk cmake; do
  command -v "$tool" >/dev/null || { echo "soak: $tool is missing (make soak installs it)" >&2; exit 2; }
done

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVEL_SANITIZE=OFF \
  -DZORVEL_BENCH=OFF -DZORVEL_TESTS=ON >/dev/null
cmake --build "$build" --target chartwindow_random_input zorvel-cli -j "$jobs"

work="$build/soak"
mkdir -p "$work"
cli="$build/zorvel-cli"
failed=0
summary=()

load() { cut -d' ' -f1-3 /proc/loadavg; }
megabytes() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }

echo "Soak on $(nproc) cores of $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'),"\
  "load average $(load) at the start"

# ---- 1. the window under random use ---------------------------------------------

echo
echo "== The window's random-input test, $steps steps"
seed_env=()
[ -n "${SOAK_SEED:-}" ] && seed_env=(ZORVEL_RANDOM_SEED="$SOAK_SEED")
set +e
env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANG=C.UTF-8 ZORVEL_RANDOM_STEPS="$steps" \
  "${seed_env[@]}" /usr/bin/time -o "$work/time-window" -f '%M %e %U' \
  "$build/tests/chartwindow/chartwindow_random_input" 2>&1 |
  grep -v 'does not support propagateSizeHints'
window_status=${PIPESTATUS[0]}
set -e
read -r window_kb window_s window_user < <(tail -n 1 "$work/time-window")
if [ "$window_status" -ne 0 ]; then
  echo "soak: the random-input test failed (exit status $window_status)" >&2
  failed=1
fi
summary+=("| window, random input | $steps steps | $window_s s | $window_user s | $(megabytes "$window_kb") MB | $([ "$window_status" -eq 0 ] && echo passed || echo FAILED) |")

# ---- 2. the command line over many rows -------------------------------------------

# Runs zorvel-cli <command> over <rows> generated rows; sets run_kb, run_s
# (wall time, the generator's share in it) and run_user (the program's own
# processor time).
run_cli() {
  local command=$1 count=$2 options=()
  case $command in
    dp | flow) options=(--fitting entrance-sharp --fitting exit) ;;
    size) options=(--standard asme-b36.10m --schedule 40 --max-gradient 400 --max-velocity 3) ;;
  esac
  local errors="$work/errors-$command-$count"
  set +e
  awk -v command="$command" -v rows="$count" -v seed=1 -f scripts/soak-rows.awk |
    /usr/bin/time -o "$work/time-$command-$count" -f '%M %e %U' \
      "$cli" "$command" --csv - "${options[@]}" 2>"$errors" |
    awk 'NR > 1 && /[Nn][Aa][Nn]|[Ii][Nn][Ff]/ { bad++ } END { print NR, bad + 0 }' \
      >"$work/lines-$command-$count"
  local status=("${PIPESTATUS[@]}")
  set -e
  read -r run_kb run_s run_user < <(tail -n 1 "$work/time-$command-$count")
  local lines bad
  read -r lines bad <"$work/lines-$command-$count"
  local messages
  messages=$(wc -l <"$errors")
  local verdict=ok
  if [ "${status[0]}" -ne 0 ] || [ "${status[1]}" -ne 1 ] || [ "${status[2]}" -ne 0 ]; then
    verdict="exit status ${status[1]} (generator ${status[0]}, reader ${status[2]})"
  elif [ "$lines" -ne $((count + 1)) ]; then
    verdict="$lines lines out for $((count + 1)) in"
  elif [ "$bad" -ne 0 ]; then
    verdict="$bad lines with nan or inf"
  elif [ "$messages" -lt $((count / 1000)) ] || [ "$messages" -gt $((count / 20)) ]; then
    verdict="$messages rows failed"
  fi
  echo "$command, $count rows: $run_s s ($run_user s in zorvel-cli), peak $(megabytes "$run_kb") MB," \
    "$messages rows failed: $verdict"
  if [ "$verdict" != ok ]; then
    echo "soak: zorvel-cli $command over $count rows: $verdict (messages in $errors)" >&2
    failed=1
  fi
}

echo
echo "== zorvel-cli over $small_rows and $rows generated rows"
for command in ff re dp flow size; do
  run_cli "$command" "$small_rows"
  small_kb=$run_kb small_s=$run_s small_user=$run_user
  run_cli "$command" "$rows"
  growth=$((run_kb - small_kb))
  verdict=steady
  if [ "$growth" -gt "$slack_kb" ]; then
    verdict="GROWS by $growth KB"
    echo "soak: zorvel-cli $command peaks $growth KB higher over $rows rows than over $small_rows" >&2
    failed=1
  fi
  summary+=("| \`$command --csv\` | $small_rows / $rows rows | $small_s / $run_s s | $small_user / $run_user s | $(megabytes "$small_kb") / $(megabytes "$run_kb") MB | $verdict |")
done

echo
echo "Load average $(load) at the end."
echo
echo "| run | size | wall time | its processor time | peak resident memory | result |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "${summary[@]}"
exit "$failed"
