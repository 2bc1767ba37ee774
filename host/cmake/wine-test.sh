#!/bin/sh
# Runs a Windows test program under Wine with its output going through a file. Wine's console
# host can inherit the program's output handles and outlive it; a pipe it held would keep CTest
# waiting long after the program ended.
log=$(mktemp)
wine "$@" >"$log" 2>&1
status=$?
cat "$log"
rm -f "$log"
exit $status
