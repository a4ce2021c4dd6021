#!/usr/bin/env bash
# Makes the pictures of the example programs: small uncompressed 24-bit BMP
# files drawn from the pixel art below, each art pixel a square of SCALE by
# SCALE pixels. White is what the playground treats as transparent.
#
#   bash scripts/make_example_bitmaps.sh OUTPUT_FOLDER
set -euo pipefail
out=${1:?usage: make_example_bitmaps.sh OUTPUT_FOLDER}
mkdir -p "$out"

# Colour of each art character, as the three bytes of a BMP pixel (blue, green, red).
declare -A colour=(
  [.]='\xff\xff\xff'   # white: transparent
  [k]='\x00\x00\x00'   # black
  [r]='\x20\x20\xd0'   # red
  [y]='\x30\xd8\xf8'   # yellow
  [o]='\x10\x80\xf0'   # orange
  [G]='\x20\x70\x10'   # dark green
  [g]='\x40\xb0\x40'   # green
  [l]='\x70\xd8\x80'   # light green
  [s]='\xf0\xd0\x90'   # sky blue
  [c]='\xfe\xfe\xfe'   # cloud (almost white: opaque)
)

# le16 / le32 N: the number as little-endian bytes.
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }

# draw FILE SCALE: the art comes on stdin, one row a line, all rows as long.
draw() {
  local file=$1 scale=$2
  local -a rows=()
  local line
  while IFS= read -r line; do [[ -n "$line" ]] && rows+=("$line"); done
  local art_width=${#rows[0]} art_height=${#rows[@]}
  for line in "${rows[@]}"; do
    [[ ${#line} -eq $art_width ]] || { echo "rows of $file differ in length" >&2; exit 1; }
  done
  local width=$((art_width * scale)) height=$((art_height * scale))
  local row_bytes=$((width * 3)) pad=$(((4 - (width * 3) % 4) % 4))
  local image_size=$(((row_bytes + pad) * height))
  {
    printf 'BM'; le32 $((54 + image_size)); le32 0; le32 54          # file header
    le32 40; le32 "$width"; le32 "$height"; le16 1; le16 24           # info header
    le32 0; le32 "$image_size"; le32 2835; le32 2835; le32 0; le32 0
    local y x s c
    for ((y = art_height - 1; y >= 0; y--)); do                      # rows bottom-up
      local art_row=${rows[y]} pixels=''
      for ((x = 0; x < art_width; x++)); do
        c=${art_row:x:1}
        [[ -n "${colour[$c]+set}" ]] || { echo "unknown colour '$c' in $file" >&2; exit 1; }
        for ((s = 0; s < scale; s++)); do pixels+=${colour[$c]}; done
      done
      for ((s = 0; s < pad; s++)); do pixels+='\x00'; done
      for ((s = 0; s < scale; s++)); do printf "$pixels"; done
    done
  } > "$out/$file"
}

draw bug.bmp 2 <<'ART'
................
......kkkk......
.....kkkkkk.....
....rrrkkrrr....
...rrrrkkrrrr...
..rrkkrkkrkkrr..
..rrkkrkkrkkrr..
..rrrrrkkrrrrr..
..rrrrrkkrrrrr..
..rrkkrkkrkkrr..
..rrkkrkkrkkrr..
...rrrrkkrrrr...
....rrrkkrrr....
.....rrkkrr.....
......rkkr......
................
ART

draw flower.bmp 2 <<'ART'
................
......yyyy......
.....yyyyyy.....
...yy.yyyy.yy...
..yyyy.yy.yyyy..
..yyyyyooyyyyy..
...yyyooooyyy...
.....oooooo.....
...yyyooooyyy...
..yyyyyooyyyyy..
..yyyy.GG.yyyy..
...yy..GG..yy...
.......GG.......
.....GGGG.......
.......GG.......
.......GG.......
ART

draw grass.bmp 4 <<'ART'
ssssssssssssssssssss
sssccccsssssssssssss
ssccccccssssssccccss
ssssssssssssscccccss
ssssssssssssssssssss
llllllllllllllllllll
lglllllllglllllllgll
llllgllllllllgllllll
lllllllglllllllllllg
lglllllllllgllllllll
llllllgllllllllgllll
ART
