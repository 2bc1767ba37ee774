#!/usr/bin/env bash
# The application protocol in process (Google Benchmark): requests per second and median
# latency for the page and the largest script, the whole-table decode, and the table's size.
#   bench/assets.sh
set -euo pipefail
cd "$(dirname "$0")/.."
npm run --silent build -w frontend -- --logLevel warn
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARIM_TESTS=OFF -DZARIM_BENCH=ON >/dev/null
cmake --build build/bench --target serve_bench | grep -vE '^\[[0-9]+/[0-9]+\]' || true
build/bench/bench/host/serve_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
  --benchmark_counters_tabular=true
