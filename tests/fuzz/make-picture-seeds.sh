#!/bin/sh
# Writes the seed corpus of fuzz_picture: tiny pictures of each format and variant the
# decoders handle, made by ImageMagick (and one RLE4 BMP by hand, which it does not write).
# The files are committed in tests/fuzz/corpus/picture; run this again to remake them.
# Usage: make-picture-seeds.sh [DIR]
set -eu
dir=${1:-$(dirname "$0")/corpus/picture}
mkdir -p "$dir"
cd "$dir"
g='gradient:#204060-#c08040'
same='-define png:exclude-chunk=date,time' # the same bytes on every run

convert -size 12x8 "$g" -monochrome bmp3:bmp-1bit.bmp
convert -size 12x8 "$g" -colors 12 bmp3:bmp-4bit.bmp
convert -size 12x8 xc:gray -seed 3 +noise Random -colors 40 -type Palette bmp3:bmp-8bit.bmp
convert -size 12x8 "$g" -colors 40 -type Palette -compress RLE bmp3:bmp-rle8.bmp
convert -size 12x8 "$g" -define bmp:subtype=RGB565 bmp:bmp-16bit.bmp
convert -size 12x8 "$g" bmp3:bmp-24bit.bmp
convert -size 12x8 "$g" -alpha set -channel A -evaluate set 50% bmp:bmp-32bit-alpha.bmp
convert -size 12x8 "$g" bmp2:bmp-os2.bmp
# Top-down: the same 24-bit picture with a negative height.
cp bmp-24bit.bmp bmp-topdown.bmp
printf '\370\377\377\377' | dd of=bmp-topdown.bmp bs=1 seek=22 conv=notrunc status=none
# RLE4, 4 x 2: a header, a 2-colour palette, runs, an absolute run, a delta, end of picture.
{
    printf 'BM\126\0\0\0\0\0\0\0\076\0\0\0\050\0\0\0\004\0\0\0\002\0\0\0\001\0\004\0\002\0\0\0'
    printf '\030\0\0\0\0\0\0\0\0\0\0\0\002\0\0\0\0\0\0\0'
    printf '\140\100\040\0\300\200\100\0'
    printf '\004\001\0\0\0\003\020\020\0\002\001\0\0\001'
} >bmp-rle4.bmp

convert -size 12x8 "$g" $same -monochrome png:png-grey-1bit.png
convert -size 12x8 "$g" $same -colorspace Gray -depth 16 png:png-grey-16bit.png
convert -size 12x8 "$g" $same -colors 4 -transparent '#204060' png8:png-palette-trns.png
convert -size 12x8 "$g" $same -define png:color-type=2 png:png-rgb.png
convert -size 12x8 "$g" $same -alpha set -channel A -evaluate set 50% -depth 16 png:png-rgba-16bit.png
convert -size 12x8 "$g" $same -interlace PNG -define png:color-type=2 png:png-interlaced.png

convert -size 16x8 "$g" -quality 80 jpg:jpeg-baseline.jpg
convert -size 16x8 "$g" -colorspace Gray jpg:jpeg-grey.jpg
convert -size 16x8 "$g" -interlace Plane jpg:jpeg-progressive.jpg
convert -size 16x8 "$g" -colorspace CMYK jpg:jpeg-cmyk.jpg

convert -size 12x8 "$g" -colors 8 gif:gif-plain.gif
convert -size 12x8 "$g" -colors 8 -interlace GIF gif:gif-interlaced.gif
convert -size 12x8 "$g" -colors 8 -transparent '#204060' gif:gif-transparent.gif
convert -size 6x4 "$g" -colors 4 -page 12x8+3+2 gif:gif-offset.gif
convert -size 6x4 "$g" -colors 4 \( -size 6x4 xc:red \) gif:gif-two-frames.gif
