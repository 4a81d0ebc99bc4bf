#!/usr/bin/env bash
# Renders the icon's PNG sizes from shudu.svg (the one drawing of it); run it
# after changing the SVG and commit the PNGs. Needs rsvg-convert (Debian:
# librsvg2-bin) and the Noto CJK font (fonts-noto-cjk) for 数.
set -euo pipefail
cd "$(dirname "$0")"
command -v rsvg-convert >/dev/null || { echo "make-icons: install librsvg2-bin" >&2; exit 1; }
fc-list ':lang=zh-cn' family | grep -q 'Noto Sans CJK SC' ||
  { echo "make-icons: install fonts-noto-cjk" >&2; exit 1; }
for size in 16 32 48 64 128 256 512; do
  rsvg-convert --width "$size" --height "$size" shudu.svg --output "shudu-$size.png"
done
echo "make-icons: wrote shudu-{16,32,48,64,128,256,512}.png"
