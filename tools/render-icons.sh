#!/usr/bin/env bash
# Regenerates data/icons/hicolor/NxN/apps/kalkulator.png from the SVG sources.
# Sizes with a hand-hinted drawing in data/icons/src/ use it (crisp edges at
# 16-32 px); the others are rendered from the scalable icon.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "rsvg-convert missing (Debian: librsvg2-bin)" >&2; exit 1; }
icons=data/icons
for n in 16 22 24 32 48 64 128 256 512; do
  src="$icons/src/kalkulator-$n.svg"
  [ -f "$src" ] || src="$icons/hicolor/scalable/apps/kalkulator.svg"
  out="$icons/hicolor/${n}x$n/apps/kalkulator.png"
  mkdir -p "${out%/*}"
  rsvg-convert --width "$n" --height "$n" --format png --output "$out" "$src"
  echo "$out <- $src"
done
