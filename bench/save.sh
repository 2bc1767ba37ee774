#!/usr/bin/env bash
# A 4 MiB save from the page through the real host against the same bytes POSTed raw to a bare
# web view that writes them to disk, interleaved rounds: time per save and the page's longest
# frame meanwhile.
#   bench/save.sh [--smoke]   (--smoke: one short round, building only what is missing)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/host/prepare.sh
./scripts/with-session npx vitest run --config bench/vitest.config.ts --silent=false bench/host/save.measure.ts 2>&1 |
  grep -E "^BENCH|rounds\)|FAIL|Error"
