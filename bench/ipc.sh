#!/usr/bin/env bash
# Page-to-host calls in the real host against the bare handler of a bare web view on the same
# scheme, interleaved rounds: a small command and a 1 MiB emit, time per call and the UI
# process's main-thread CPU per call.
#   bench/ipc.sh [--smoke]   (--smoke: one short round, building only what is missing)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/host/prepare.sh
./scripts/with-session npx vitest run --config bench/vitest.config.ts --silent=false bench/host/ipc.measure.ts 2>&1 |
  grep -E "^BENCH|rounds\)|FAIL|Error"
