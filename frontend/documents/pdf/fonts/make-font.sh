#!/bin/sh
# Makes the typeface the PDF writer embeds for text the standard faces cannot encode: the
# product's variable web font, its script subsets set at the regular weight and merged into one
# WOFF file (the font library subsets TrueType and WOFF, not WOFF2). Needs fonttools and brotli
# (Debian: fonttools python3-brotli). Run from this folder; commit the result.
set -eu
source="$(cd ../../../.. && pwd)/node_modules/@fontsource-variable/manrope/files"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
parts=""
for subset in latin latin-ext greek cyrillic cyrillic-ext vietnamese; do
  fonttools varLib.instancer -q "$source/manrope-$subset-wght-normal.woff2" wght=400 -o "$work/$subset.woff2"
  parts="$parts $work/$subset.woff2"
done
# shellcheck disable=SC2086
pyftmerge $parts --output-file="$work/merged.ttf"
pyftsubset "$work/merged.ttf" --unicodes='*' --glyphs='*' --layout-features='kern,mark,mkmk' --name-IDs='*' --flavor=woff --output-file=manrope-regular.woff
