#!/bin/sh
# Runs the installer's tests (tests/win_installer_test.cpp) under Wine, in a new prefix of their own
# (.cache/wine-installer), beside the stand-in, which serves the installer as its signed release.
# The prefix's proxy leads nowhere, so nothing the installer fetches reaches the network; the
# stand-in, on the loopback address, is reached without it. Needs a display: starts its own when
# there is none.
#
#   wine-installer-test.sh INSTALLER PACKAGE_FOLDER TESTS_FOLDER
set -eu
[ -n "${DISPLAY:-}" ] || exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" sh "$0" "$@"
installer=$(realpath "$1") package=$(realpath "$2") tests=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
export WINEPREFIX="$root/.cache/wine-installer" WINEDEBUG=-all
# No menu entries of the host's desktop for what the installer adds to the Start menu.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="

dir=$(mktemp -d)
standin=""
cleanup() {
  [ -n "$standin" ] && kill "$standin" 2>/dev/null
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT

rm -rf "$WINEPREFIX"
wineboot -i >/dev/null 2>&1
settings='HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings'
wine reg add "$settings" /v ProxyEnable /t REG_DWORD /d 1 /f >/dev/null 2>&1
wine reg add "$settings" /v ProxyServer /d 127.0.0.1:9 /f >/dev/null 2>&1
wine reg add "$settings" /v ProxyOverride /d "<local>;127.0.0.1;localhost" /f >/dev/null 2>&1

# Node itself, with tsx's loader inside it, so that the stand-in is the process the clean-up ends.
(cd "$root" && exec node --import tsx standin/src/main.ts --port 0 --control) >"$dir/standin.log" 2>&1 &
standin=$!
for _ in $(seq 200); do
  grep -q '^stand-in: control ' "$dir/standin.log" && break
  sleep 0.1
done
# By the loopback's name: Wine's secure channel checks only the names a certificate holds.
origin=$(sed -n 's|^stand-in: origin https://127.0.0.1:|https://localhost:|p' "$dir/standin.log")
control=$(sed -n 's/^stand-in: control //p' "$dir/standin.log")
[ -n "$control" ] || { cat "$dir/standin.log" >&2; echo "the stand-in did not start" >&2; exit 1; }
printf '{"version":"9.9.9","bytesBase64":"%s"}' "$(base64 -w0 "$installer")" >"$dir/release.json"
curl -sSf -o /dev/null -H 'Content-Type: application/json' --data-binary "@$dir/release.json" "$control/releases"

# Wine maps the machine's root folder to drive Z:.
ZARIM_INSTALLER="Z:$installer" ZARIM_PROGRAMS="Z:$package" ZARIM_TEST_CA="Z:$root/standin/certs/ca.crt" \
  ZARIM_UPDATE_ENDPOINT="$origin/functions/v1/api/v1/updates/{{target}}/{{current_version}}" \
  ZARIM_UPDATE_PUBKEY="$(cat "$root/standin/certs/update-signing.pubkey")" \
  sh "$here/wine-test.sh" "$tests/installer_tests.exe" --gtest_brief=1
