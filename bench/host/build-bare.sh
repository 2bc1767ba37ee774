#!/usr/bin/env bash
# Builds the bare web view the benchmarks measure the host against (bench/host/bare_webview.c)
# into bench/out/bare_webview, unless the program there is newer than its source.
set -euo pipefail
cd "$(dirname "$0")/../.."
mkdir -p bench/out
[ bench/out/bare_webview -nt bench/host/bare_webview.c ] ||
  cc -O2 -o bench/out/bare_webview bench/host/bare_webview.c $(pkg-config --cflags --libs gtk+-3.0 webkit2gtk-4.1 libsoup-3.0 json-glib-1.0)
