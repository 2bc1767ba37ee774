#!/usr/bin/env bash
# Start-up and idle memory of the host against a bare WebKitGTK window loading the same page
# from disk, median of several runs; and the product executable's size.
#   bench/startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
out=bench/out
mkdir -p "$out"

./scripts/build >/dev/null
cc -O2 -o "$out/bare_webview" bench/host/bare_webview.c $(pkg-config --cflags --libs gtk+-3.0 webkit2gtk-4.1)
cc -O2 -o "$out/startup_probe" bench/host/startup_probe.c $(pkg-config --cflags --libs x11)

measure() { # PROGRAM [ARGS...] -> "paint_ms rss_kib" per line
  for _ in $(seq "$runs"); do
    "$out/startup_probe" Zarim 3000 "$@" | sed -E 's/paint_ms=([0-9.]+) rss_kib=([0-9]+)/\1 \2/'
  done
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

./scripts/with-session bash -c "$(declare -f measure); out=$out runs=$runs; \
  measure \"\$PWD/$out/bare_webview\" \"\$PWD/frontend/dist\" > $out/bare.txt; \
  measure \"\$PWD/build/release/host/zarim\" > $out/host.txt"

bare_paint=$(cut -d' ' -f1 "$out/bare.txt" | median)
host_paint=$(cut -d' ' -f1 "$out/host.txt" | median)
bare_rss=$(cut -d' ' -f2 "$out/bare.txt" | median)
host_rss=$(cut -d' ' -f2 "$out/host.txt" | median)
size=$(stat -c %s build/release/host/zarim)
stripped=$(strip -o "$out/zarim.stripped" build/release/host/zarim && stat -c %s "$out/zarim.stripped")

printf 'start-up to first paint (median of %s): host %s ms, bare web view %s ms, ratio %s (goal <= 1.15)\n' \
  "$runs" "$host_paint" "$bare_paint" "$(awk "BEGIN { printf \"%.3f\", $host_paint / $bare_paint }")"
printf 'idle memory, host and web processes (median): host %s KiB, bare web view %s KiB, ratio %s (goal <= 1.10)\n' \
  "$host_rss" "$bare_rss" "$(awk "BEGIN { printf \"%.3f\", $host_rss / $bare_rss }")"
printf 'product executable: %s bytes (%s bytes stripped)\n' "$size" "$stripped"
