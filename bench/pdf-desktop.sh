#!/usr/bin/env bash
# A 75-page PDF's first page in the desktop host's file preview against the renderer alone in a
# bare web view, cold and warm, with compositing off and on.
#   bench/pdf-desktop.sh [--smoke]
# A smoke run reuses an existing build.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ " $* " == *" --smoke "* ]] && export BENCH_SMOKE=1
mkdir -p bench/out
{ [ -n "${BENCH_SMOKE:-}" ] && [ -x build/release/host/zarim-e2e ]; } || ./scripts/build >/dev/null
bench/host/build-bare.sh
./scripts/with-session npx vitest run --config bench/vitest.config.ts --silent=false bench/host/pdfOpening.measure.ts 2>&1 |
  grep --line-buffered -vE "^ *(✓|↓|RUN|Test Files|Tests|Start at|Duration|stdout)|^$"
