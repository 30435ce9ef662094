#!/bin/sh
# Renders the row pictures of the resource links window from their SVG sources.
# Needs ImageMagick; run it from anywhere after editing an SVG and commit the PNGs.
set -e
cd "$(dirname "$0")"
for name in safaripicsm mailPicSm; do
    convert -background none -density 96 "$name.svg" -define png:exclude-chunks=date,time "PNG32:$name.png"
done
