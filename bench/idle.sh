#!/usr/bin/env bash
# The web process's CPU after idling on each main screen (and on the sign-in screen), against a
# bare web view idling beside it in the same session; or, with --minutes, its memory over an idle
# soak of that length on the inbox.
#   bench/idle.sh [--smoke] [--rounds N] [--settle SECONDS] [--sample SECONDS] [--minutes N]
# With BENCH_NO_BUILD=1 it measures the build already there.
set -euo pipefail
cd "$(dirname "$0")/.."
while (($#)); do
  case "$1" in
    --smoke) export BENCH_SMOKE=1 ;;
    --rounds) export BENCH_ROUNDS=$2 && shift ;;
    --settle) export BENCH_SETTLE_S=$2 && shift ;;
    --sample) export BENCH_SAMPLE_S=$2 && shift ;;
    --minutes) export BENCH_MINUTES=$2 && shift ;;
    *) echo "idle.sh: unknown option $1" >&2 && exit 2 ;;
  esac
  shift
done
out=bench/out
mkdir -p "$out"
# A smoke run, like BENCH_NO_BUILD=1, measures the build already there when there is one.
[ -n "${BENCH_NO_BUILD:-}" ] || { [ -n "${BENCH_SMOKE:-}" ] && [ -x build/release/host/zarim-e2e ]; } || ./scripts/build >/dev/null
bench/host/build-bare.sh
./scripts/with-session npx vitest run --config bench/vitest.config.ts --silent=false bench/host/idle.measure.ts 2>&1 |
  grep --line-buffered -vE "^ *(✓|↓|RUN|Test Files|Tests|Start at|Duration|stdout)|^$"
