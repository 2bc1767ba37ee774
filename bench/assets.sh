#!/usr/bin/env bash
# The application protocol in process (Google Benchmark): the page and the largest script served
# by the protocol against the same bytes served from memory, repetitions interleaved; the
# whole-table decode, and the table's size.
#   bench/assets.sh [--smoke]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/cmake.sh
mkdir -p bench/out
rounds=(--benchmark_repetitions=9)
[[ "${1:-}" == "--smoke" ]] && rounds=(--benchmark_repetitions=1 --benchmark_min_time=0.01s)
[[ "${1:-}" == "--smoke" && -d frontend/dist ]] || ./scripts/build frontend >/dev/null
configure_tree build/bench -DCMAKE_BUILD_TYPE=Release -DZARIM_TESTS=OFF -DZARIM_BENCH=ON
build_tree build/bench --target serve_bench
build/bench/bench/host/serve_bench "${rounds[@]}" --benchmark_enable_random_interleaving=true \
  --benchmark_out=bench/out/assets.json --benchmark_out_format=json >/dev/null
npx tsx bench/assets.ts bench/out/assets.json
