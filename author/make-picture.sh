#!/usr/bin/env bash
# Draws the author picture, a head-and-shoulders silhouette before a sky and three hand signs,
# and writes it as picture.jpg: a 100 × 129 baseline JFIF, 8 bits per sample, three components.
# Needs ImageMagick. The result is committed; the build embeds it and reads no file at run time.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 100x129 gradient:'#8fb4e8-#f3e6c8' \
    -fill '#3d5a80' -draw 'rectangle 0,104 99,128' \
    -fill '#e0b48a' -draw 'ellipse 50,52 21,26 0,360' \
    -fill '#4a3426' -draw 'ellipse 50,33 22,12 180,360' \
    -fill '#2f4b6e' -draw 'ellipse 50,120 44,30 180,360' \
    -fill '#e0b48a' -draw 'rectangle 43,74 57,94' \
    -fill '#2f4b6e' -draw 'polygon 32,100 50,90 68,100 68,128 32,128' \
    -fill '#ffffff' -draw 'polygon 44,91 50,104 56,91' \
    -fill '#202020' -draw 'circle 42,50 44,50' -draw 'circle 58,50 60,50' \
    -stroke '#8a4b3a' -strokewidth 2 -fill none -draw 'arc 42,58 58,68 20,160' \
    -stroke none -fill '#c0392b' -draw 'circle 12,14 17,14' \
    -fill '#f1c40f' -draw 'rectangle 84,9 94,19' \
    -fill '#27ae60' -draw 'polygon 12,116 18,104 24,116' \
    -strip -interlace none -sampling-factor 2x2 -quality 92 \
    -define jpeg:optimize-coding=true \
    picture.jpg
identify -format '%m %wx%h %[colorspace] %b %[interlace]\n' picture.jpg
