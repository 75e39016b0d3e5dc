#!/bin/sh
# Whole-process benchmark of "tintwerk-cli index" on the benchmark sheet (make_sheet.py: 1024 x 2083
# pixels, about 55,500 colors, 51 % transparent, 59 % of the pixels equal to their left
# neighbour), from start to the written file, beside its baseline measured in the same run:
# ImageMagick's "convert SHEET +dither -remap PALETTE OUT" with the same palette image, which
# maps every pixel to its palette color as well. Goal: at most a third of ImageMagick's time.
# Run by hand:
#
#   bench/cli_index.sh build/cli/tintwerk-cli [runs]
#
# ImageMagick is not a dependency of the project: install it by hand for the measurement only
# (apt-get install imagemagick), or name another convert in CONVERT.
set -eu
cli=$(realpath "$1")
runs=${2:-5}
convert=${CONVERT:-/usr/bin/convert}
if [ ! -x "$convert" ]; then
    echo "ImageMagick's convert is not at $convert: install it for this measurement (apt-get install imagemagick)" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$(dirname "$0")/make_sheet.py" "$work/sheet.png"
"$cli" export -q -o "$work/set" "$work/sheet.png"
palette=$(ls "$work"/set/Palette_p*.png)
"$cli" info "$palette" | sed -n 3p

# The median of the runs' wall-clock times, in seconds.
median() {
    sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}
measure() {
    i=0
    while [ "$i" -lt "$runs" ]; do
        start=$(date +%s.%N)
        "$@" > /dev/null
        end=$(date +%s.%N)
        echo "$start $end" | awk '{ printf "%.3f\n", $2 - $1 }'
        i=$((i + 1))
    done | median
}

ours=$(measure "$cli" index -q --palette "$palette" -o "$work/out" "$work/sheet.png")
theirs=$(measure "$convert" "$work/sheet.png" +dither -remap "$palette" "$work/remapped.png")
cmp -s "$work/out/sheet_indexed_p"*.png "$work/set/sheet_indexed_p"*.png || { echo "index differs from export"; exit 1; }
echo "tintwerk-cli index:               $ours s (median of $runs)"
echo "convert +dither -remap (baseline): $theirs s (median of $runs)"
echo "index image: $(wc -c < "$(ls "$work"/out/sheet_indexed_p*.png)") bytes"
echo "$ours $theirs" | awk '{ printf "ratio: %.3f (goal: below 0.333)\n", $1 / $2 }'
