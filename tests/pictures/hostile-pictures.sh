#!/bin/bash
# Makes hostile and damaged pictures, one of each kind a stranger's disc may hold, and prints
# what the menu must do with each, one row per picture:
#     name | file | shows PROBES  or  refused REASON | under Wine: yes, or no and why
# PROBES are window-relative pixels "X,Y=R G B" (an optional "~N" allows N per channel).
# The end-to-end tests of both builds and the timing bench read the same rows.
# File names keep to the 15 characters the menu reads of "image".
# Usage: hostile-pictures.sh DIR     (needs ImageMagick's convert, gzip, truncate, mkfifo)
set -eu
dir=$1
mkdir -p "$dir"
cd "$dir"
export LC_ALL=C

COLOUR='#204060' # 32 64 96
DAMAGED='The picture is damaged'
ENDS_EARLY="The picture's data ends early: the file is incomplete"
TOO_LARGE='The picture is too large to show'
UNKNOWN='Not a picture in a known format (BMP, JPEG, PNG, GIF)'
# Every point the window shows of a picture that covers it, clear of the controls.
COVERED='5,5=32 64 96 630,5=32 64 96 300,120=32 64 96 630,470=32 64 96'

row() { printf '%s | %s | %s | %s\n' "$1" "$2" "$3" "${4:-yes}"; }

# Binary pieces, for printf: little- and big-endian integers.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
be16() { printf '\\x%02x\\x%02x' $(($1 >> 8 & 255)) $(($1 & 255)); }
be32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 >> 24 & 255)) $(($1 >> 16 & 255)) $(($1 >> 8 & 255)) $(($1 & 255)); }

# patch FILE OFFSET BYTES: overwrites bytes in place (BYTES in printf's \x notation).
patch() { printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
# offset_of FILE PATTERN: the first offset of a byte pattern (grep -P notation).
offset_of() { grep -obUaP "$2" "$1" | head -n 1 | cut -d: -f1; }
cut_to() { head -c "$3" "$1" >"$2"; }
half_of() { cut_to "$1" "$2" $(($(stat -c %s "$1") / 2)); }

# A PNG's IHDR made to declare WIDTH x HEIGHT, with a right CRC: only the size is hostile.
png_size() {
    local file=$1 fields crc
    fields="IHDR$(be32 "$2")$(be32 "$3")$(head -c 29 "$file" | tail -c 5 | od -An -v -tx1 | sed 's/ \([0-9a-f][0-9a-f]\)/\\x\1/g' | tr -d ' \n')"
    crc=$(printf "$fields" | gzip -c | tail -c 8 | head -c 4 | od -An -tu4 | tr -d ' ')
    patch "$file" 12 "$fields$(be32 "$crc")"
}

# A GIF written byte by byte: a screen, a 2-colour table, one frame and its LZW data.
gif() { # gif FILE SCREEN_W SCREEN_H LEFT TOP W H CODE_SIZE
    printf "GIF89a$(le16 "$2")$(le16 "$3")\\x80\\x00\\x00\\x20\\x40\\x60\\xff\\xff\\xff" >"$1"
    printf ",$(le16 "$4")$(le16 "$5")$(le16 "$6")$(le16 "$7")\\x00\\x$(printf %02x "$8")" >>"$1"
    printf '\x02\x4c\x01\x00;' >>"$1" # clear, one pixel, end; then the trailer
}

# --- BMP -----------------------------------------------------------------------------------
convert -size 64x48 gradient:"$COLOUR-#a0c0e0" -colors 200 -type Palette bmp3:colours300.bmp
patch colours300.bmp 46 "$(le32 300)"
row "8-bit BMP declaring 300 colours" colours300.bmp "refused $DAMAGED"

convert -size 32x32 "xc:$COLOUR" bmp3:small.bmp
cp small.bmp head30000.bmp
patch head30000.bmp 18 "$(le32 30000)$(le32 30000)"
row "BMP declaring 30000 x 30000 pixels in 3 KB" head30000.bmp "refused $ENDS_EARLY"

cp small.bmp intmin.bmp
patch intmin.bmp 22 "$(le32 0x80000000)"
row "BMP of height INT_MIN" intmin.bmp "refused $DAMAGED"

# 30000 x 30000 x 24 bits, 2.7 GB, sparse: zeros (black) but for the top ten rows, which a
# bottom-up BMP keeps last.
printf "BM$(le32 0)$(le32 0)$(le32 54)$(le32 40)$(le32 30000)$(le32 30000)$(le16 1)$(le16 24)" >sparse.bmp
truncate -s $((54 + 90000 * 30000)) sparse.bmp
yes "$(printf '\x60\x40\x20')" 2>/dev/null | tr -d '\n' | head -c $((90000 * 10)) |
    dd of=sparse.bmp bs=1M seek=$((54 + 90000 * 29990)) oflag=seek_bytes conv=notrunc status=none
row "sparse BMP of 30000 x 30000 pixels (2.7 GB)" sparse.bmp \
    "shows 5,0=32 64 96 630,9=32 64 96 5,10=0 0 0 630,470=0 0 0"

half_of small.bmp truncated.bmp
row "truncated BMP" truncated.bmp "refused $ENDS_EARLY"

# --- PNG -----------------------------------------------------------------------------------
convert -size 32x32 "xc:$COLOUR" -define png:color-type=2 small.png
cp small.png bomb.png
png_size bomb.png 46000 46000
row "PNG declaring 46000 x 46000 pixels" bomb.png "refused $TOO_LARGE"

convert -size 700x500 gradient:"$COLOUR-#406080" -define png:color-type=2 big.png
half_of big.png truncated.png
row "truncated PNG" truncated.png "refused $ENDS_EARLY"

cp big.png crc.png
patch crc.png $(($(offset_of crc.png 'IDAT') + 20)) '\x55\xaa'
row "PNG whose data fails its CRC" crc.png "refused $DAMAGED"

convert -size 700x500 "xc:$COLOUR" -interlace PNG -define png:color-type=2 interlaced.png
row "interlaced PNG, larger than the window" interlaced.png "shows $COVERED"

convert -size 200x100 'xc:rgba(0,0,255,0.5)' half.png
row "half-transparent PNG" half.png "shows 5,5=128 128 192~2 300,300=255 255 128"

# Compressed parts that inflate to far more than the picture: written in segments that each
# inflate to 64 MiB of zeros, so that a few megabytes hold gigabytes.
python3 - <<'PNGS'
import struct, zlib

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

def png(name, *chunks, width=640, height=480):
    header = chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    open(name, "wb").write(b"\x89PNG\r\n\x1a\n" + header + b"".join(chunks) + chunk(b"IEND", b""))

def zlib_stream(data, zeros_after_mib=0):
    """data, then that many MiB of zeros, as one zlib stream with its right checksum."""
    pack = zlib.compressobj(9)
    out = pack.compress(data) + pack.flush(zlib.Z_FULL_FLUSH)
    if zeros_after_mib:
        segment = zlib.compressobj(9, zlib.DEFLATED, -15)
        piece = segment.compress(bytes(64 << 20)) + segment.flush(zlib.Z_FULL_FLUSH)
        out += piece * (zeros_after_mib // 64)
    out += zlib.compressobj(9, zlib.DEFLATED, -15).flush(zlib.Z_FINISH)
    a, b = (lambda v: (v & 0xFFFF, v >> 16))(zlib.adler32(data))
    b = (b + (zeros_after_mib << 20) % 65521 * a) % 65521  # zeros leave the sum as it is
    return out + struct.pack(">I", b << 16 | a)

rows = b"".join(b"\x00" + bytes([32, 64, 96]) * 640 for _ in range(480))
png("idat-bomb.png", chunk(b"IDAT", zlib_stream(rows, 32 << 10)))
png("text-bomb.png", chunk(b"zTXt", b"Comment\x00\x00" + zlib_stream(b"", 1024)), chunk(b"IDAT", zlib_stream(rows)))
png("icc-bomb.png", chunk(b"iCCP", b"icc\x00\x00" + zlib_stream(b"", 1024)), chunk(b"IDAT", zlib_stream(rows)))
# Damage deep in the data, below the shown rows, under a right CRC.
tall = b"".join(b"\x00" + bytes([32, 64, 96]) * 640 for _ in range(960))
data = bytearray(zlib.compress(tall, 0))
data[len(data) * 3 // 4] ^= 0xFF  # a stored block's length: the stream no longer parses
png("deep-damage.png", chunk(b"IDAT", bytes(data)), height=960)
PNGS
row "PNG whose data inflates to 32 GiB beyond its rows" idat-bomb.png "refused $DAMAGED"
row "PNG with a text inflating to 1 GiB" text-bomb.png "refused $TOO_LARGE"
row "PNG with a colour profile inflating to 1 GiB" icc-bomb.png "refused $TOO_LARGE"
row "PNG damaged inside its data, below the window" deep-damage.png "refused $DAMAGED"

# --- JPEG ----------------------------------------------------------------------------------
convert -size 700x500 "xc:$COLOUR" -quality 95 small.jpg
cp small.jpg bomb.jpg
patch bomb.jpg $(($(offset_of bomb.jpg '\xff\xc0') + 5)) "$(be16 46000)$(be16 46000)"
row "JPEG declaring 46000 x 46000 pixels" bomb.jpg "refused $TOO_LARGE"

half_of small.jpg truncated.jpg
row "truncated JPEG" truncated.jpg "refused $ENDS_EARLY"

convert -size 700x500 "xc:$COLOUR" -colorspace CMYK -quality 95 cmyk.jpg
row "CMYK JPEG" cmyk.jpg "shows 5,5=32 64 96~8 630,470=32 64 96~8"

convert -size 700x500 "xc:$COLOUR" -interlace Plane -quality 95 progressive.jpg
row "progressive JPEG" progressive.jpg "shows 5,5=32 64 96~6 630,470=32 64 96~6"

# A camera's 24 megapixels: noise below the shown rows gives it a camera's 5 MB of data.
convert -size 6000x4000 xc:'#406080' -seed 7 -attenuate 0.5 +noise Gaussian -fill "$COLOUR" \
    -draw 'rectangle 0,0 5999,599' -sampling-factor 2x2 -quality 90 camera.jpg
row "camera JPEG of 6000 x 4000 pixels" camera.jpg "shows 5,5=32 64 96~6 630,470=32 64 96~6"
convert camera.jpg -interlace Plane camprog.jpg
row "progressive camera JPEG of 6000 x 4000 pixels" camprog.jpg "shows 5,5=32 64 96~6 630,470=32 64 96~6"

# --- GIF -----------------------------------------------------------------------------------
gif bomb.gif 46000 46000 0 0 46000 46000 2
row "GIF declaring 46000 x 46000 pixels" bomb.gif "refused $TOO_LARGE"
gif codesize.gif 10 10 0 0 10 10 12
row "GIF with an LZW code size of 12" codesize.gif "refused $DAMAGED"
gif frame.gif 10 10 65000 0 1000 10 2
row "GIF frame far outside its screen" frame.gif "refused $TOO_LARGE"

convert -size 700x500 gradient:"$COLOUR-#406080" -colors 64 big.gif
half_of big.gif truncated.gif
row "truncated GIF" truncated.gif "refused $ENDS_EARLY"

convert -size 20x10 "xc:$COLOUR" -page 40x30+5+7 offset.gif
row "GIF whose frame starts inside its screen" offset.gif "shows 2,2=255 255 128 10,10=32 64 96 30,20=255 255 128"

# --- Other formats -------------------------------------------------------------------------
for format in ppm xpm xbm tif ico; do
    convert -size 32x32 "xc:$COLOUR" "$format:picture.$format"
    row "$format picture" "picture.$format" "refused $UNKNOWN"
done

mkfifo fifo.bmp
row "FIFO in the picture's place" fifo.bmp "refused Not a regular file"
# A device never reaches the decoder: /dev/zero would feed it forever.
ln -s /dev/zero device.bmp
row "device in the picture's place" device.bmp "refused Not a regular file"
