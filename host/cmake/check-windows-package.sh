#!/bin/sh
# Checks the Windows package: exactly the two programs and the web view loader, all 64-bit,
# zarim.exe a GUI program with its manifest and pelu-connector.exe a console one, both needing no
# DLL beyond the system's (zarim.exe loads the web view loader itself, at run time).
#
#   check-windows-package.sh zarim-VERSION-windows-x64.zip
set -eu
package=$1
objdump=x86_64-w64-mingw32-objdump
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
problem() {
  echo "package: $*" >&2
  failed=1
}

listing=$(unzip -Z1 "$package" | sort | tr '\n' ' ')
[ "$listing" = "WebView2Loader.dll pelu-connector.exe zarim.exe " ] ||
  problem "holds '$listing', not the two programs and the web view loader"
unzip -q "$package" -d "$dir"

# subsystem: 2 for a GUI program, 3 for a console one.
check_program() {
  file=$dir/$1 subsystem=$2
  [ -f "$file" ] || return 0
  headers=$($objdump -p "$file")
  echo "$headers" | grep -q '^Magic[[:space:]]*020b' || problem "$1 is not a 64-bit program"
  echo "$headers" | grep -Eq "^Subsystem[[:space:]]+0*$subsystem[[:space:]]" || problem "$1 is not of subsystem $subsystem"
  for dll in $(echo "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    case $(echo "$dll" | tr '[:upper:]' '[:lower:]') in
      kernel32.dll | user32.dll | advapi32.dll | shell32.dll | shlwapi.dll | ole32.dll | winhttp.dll | crypt32.dll | dwmapi.dll | \
        msvcrt.dll | ws2_32.dll | bcrypt.dll | api-ms-win-*.dll) ;;
      *) problem "$1 needs $dll, which Windows does not have" ;;
    esac
  done
}
check_program zarim.exe 2
check_program pelu-connector.exe 3
if [ -f "$dir/WebView2Loader.dll" ]; then
  $objdump -p "$dir/WebView2Loader.dll" | grep -q '^Magic[[:space:]]*020b' || problem "WebView2Loader.dll is not 64-bit"
  $objdump -p "$dir/WebView2Loader.dll" | grep -q 'CreateCoreWebView2EnvironmentWithOptions' ||
    problem "WebView2Loader.dll does not export CreateCoreWebView2EnvironmentWithOptions"
fi

# The manifest is stored as written; its lines are checked in the resource section's bytes.
if [ -f "$dir/zarim.exe" ]; then
  for line in 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
    '>PerMonitorV2</dpiAwareness>' '>true</longPathAware>' 'level="asInvoker"'; do
    grep -aqF "$line" "$dir/zarim.exe" || problem "the manifest of zarim.exe lacks $line"
  done
fi

[ "$failed" -eq 0 ] && echo "package: $(basename "$package") holds $listing- as it should"
exit "$failed"
