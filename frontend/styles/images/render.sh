#!/usr/bin/env bash
# Renders the SVG sources beside this script to the PNGs the style sheet and page use.
set -euo pipefail
cd "$(dirname "$0")"
for svg in wordmark-light wordmark-dark page-icon; do
  rsvg-convert --format=png --output="$svg.png" "$svg.svg"
done
