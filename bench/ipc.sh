#!/usr/bin/env bash
# IPC round-trip latency (median, p99) for a small command and a 1 MiB argument, from the page
# in the real host to the host and back.
#   bench/ipc.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build >/dev/null
./scripts/with-session npx vitest run --config bench/vitest.config.ts --silent=false bench/host/ipc.measure.ts 2>&1 | grep -E "median|FAIL|Error"
