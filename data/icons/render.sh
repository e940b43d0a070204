#!/usr/bin/env bash
# Renders the PNG sizes of the icon from its SVG (needs rsvg-convert), and the Windows
# icon from them (needs ImageMagick).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" org.quellmar.Quellmar.svg -o "org.quellmar.Quellmar-$size.png"
done
# The Windows icon, inside quellmar.exe: the sizes Explorer and the taskbar draw at 100–200 %.
convert org.quellmar.Quellmar-{16,24,32,48,64}.png org.quellmar.Quellmar.ico
