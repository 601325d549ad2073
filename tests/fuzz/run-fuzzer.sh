#!/bin/sh
# Runs one fuzz target for a number of seconds, starting from its seeds.
#
#   run-fuzzer.sh [--fresh] <fuzzer> <seed folder> <work folder> <seconds>
#
# New inputs go to <work folder>/corpus (kept between runs, emptied first with
# --fresh), never into the seed folder of the repository; an input that
# crashes the target is left in <work folder>/crashes/ and named in the output.
set -eu
fresh=no
if [ "${1:-}" = "--fresh" ]; then
  fresh=yes
  shift
fi
if [ $# -ne 4 ]; then
  echo "usage: $0 [--fresh] <fuzzer> <seed folder> <work folder> <seconds>" >&2
  exit 2
fi
fuzzer=$1 seeds=$2 work=$3 seconds=$4
[ "$fresh" = yes ] && rm -rf "$work/corpus"
mkdir -p "$work/corpus" "$work/crashes"
echo "$(basename "$fuzzer"): ${seconds} s from $seeds"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/crashes/" "$work/corpus" "$seeds"
