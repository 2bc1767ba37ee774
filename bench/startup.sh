#!/usr/bin/env bash
# Start-up to the painted sign-in form: the host against a bare web view serving the same
# front-end on the same scheme, and against the minimal React page; and the product executable's size.
#   bench/startup.sh [--smoke]   (--smoke: one round of what is already built)
set -euo pipefail
cd "$(dirname "$0")/.."
out=bench/out
mkdir -p "$out"

[[ "${1:-}" == "--smoke" && -x build/release/host/zarim-e2e ]] || ./scripts/build >/dev/null
bench/host/build-bare.sh
npx vite build --config bench/minimal-react/vite.config.ts --logLevel warn

./scripts/with-session npx tsx bench/startup.ts \
  "$PWD/build/release/host/zarim-e2e" "$PWD/$out/bare_webview" "$PWD/frontend/dist" "$PWD/$out/minimal-react" "$@"

size=$(stat -c %s build/release/host/zarim)
stripped=$(strip -o "$out/zarim.stripped" build/release/host/zarim && stat -c %s "$out/zarim.stripped")
printf 'product executable: %s bytes (%s bytes stripped)\n' "$size" "$stripped"
