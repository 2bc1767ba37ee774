#!/usr/bin/env bash
# Sign-in to the painted frame and a folder switch, the host against the browser build on the
# same stand-in, and the host's keyring lookups for each.
#   bench/session.sh [--smoke]
# A smoke run reuses an existing build.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ " $* " != *" --smoke "* || ! -x build/release/host/zarim-e2e ]]; then ./scripts/build >/dev/null; fi
./scripts/with-session npx tsx bench/session.ts "$@" 2> >(grep -v "SpiRegistry" >&2)
