#!/usr/bin/env bash
# Seeds a corpus folder for every fuzz target: the game's generated content
# and small files made by real tools (ImageMagick, sox) and by hand (MIDI).
#   fuzz/make-corpora.sh CONTENT_BUILD_DIR CORPUS_DIR
# CONTENT_BUILD_DIR holds data/ and demolevel.qnl; the corpora stay out of git.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
content=$1
mkdir -p "$2"
corpus=$(cd "$2" && pwd)   # absolute: the runner below works in another folder
mkdir -p "$corpus"/{bitmap,palette,sound,stream,midi,level,leveltext,recording}

# The game's own files; the largest only slow the fuzzer down and say nothing new.
small() { find "$content/data" -name "$1" -size -128k; }
small '*.bmp' | xargs -r cp -t "$corpus/bitmap"
small '*.qnw' | xargs -r cp -t "$corpus/sound"
small '*.qnw' | xargs -r cp -t "$corpus/stream"
cp "$content/data/bPalette.bmp" "$corpus/palette/"
cp "$content/demolevel.qnl" "$corpus/level/"
cp "$root/content/demolevel.txt" "$corpus/leveltext/"
# A short game recorded by the runner, when the content build has one.
if [ -x "$content/simrunner" ]; then
    rm -f "$corpus/recording/short.qnr"
    (cd "$content" && ./simrunner --random 5 --frames 300 --record "$corpus/recording/short.qnr")
fi

# Pictures of every depth and layout ImageMagick writes.
bmp="$corpus/bitmap"
gradient=(-size 13x7 gradient:red-blue)
convert "${gradient[@]}" -monochrome BMP3:"$bmp/im-1bit.bmp"
convert "${gradient[@]}" -colors 16 -type palette BMP3:"$bmp/im-4bit.bmp"
convert "${gradient[@]}" -type palette BMP2:"$bmp/im-os2.bmp"
convert rose: -colors 200 -type palette -compress none BMP3:"$bmp/im-8bit.bmp"
convert rose: -colors 200 -type palette -compress RLE BMP3:"$bmp/im-8bit-rle.bmp"
convert "${gradient[@]}" -define bmp:subtype=RGB555 BMP:"$bmp/im-16bit-555.bmp"
convert "${gradient[@]}" -define bmp:subtype=RGB565 BMP:"$bmp/im-16bit-565.bmp"
convert "${gradient[@]}" -type truecolor BMP3:"$bmp/im-24bit.bmp"
convert "${gradient[@]}" -type truecoloralpha BMP:"$bmp/im-32bit.bmp"
# Top-down rows: the same 24-bit picture with its height negated.
python3 - "$bmp/im-24bit.bmp" "$bmp/im-24bit-topdown.bmp" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
height = struct.unpack_from('<i', data, 22)[0]
struct.pack_into('<i', data, 22, -height)
open(sys.argv[2], 'wb').write(data)
PY
cp "$bmp"/im-{1bit,4bit,8bit,8bit-rle,os2}.bmp "$corpus/palette/"

# Sounds: PCM of several shapes, and formats the game refuses.
for spec in "22050 8 1 unsigned-integer pcm8-mono" "48000 8 2 unsigned-integer pcm8-stereo" \
            "11025 16 1 signed-integer pcm16-mono" "44100 16 2 signed-integer pcm16-stereo" \
            "8000 24 1 signed-integer pcm24" "8000 32 2 floating-point float32" \
            "8000 8 1 a-law alaw" "8000 4 1 ima-adpcm ima-adpcm"; do
    read -r rate bits channels encoding name <<<"$spec"
    for target in sound stream; do
        sox -q -D -n -r "$rate" -b "$bits" -c "$channels" -e "$encoding" \
            "$corpus/$target/sox-$name.wav" synth 0.05 sine 440
    done
done

# MIDI by hand: one note in format 0; two tracks in format 1 with a tempo,
# running status, a program change, a pitch bend and a system exclusive.
midi="$corpus/midi"
printf 'MThd\0\0\0\6\0\0\0\1\0\140MTrk\0\0\0\14\0\220\74\100\140\200\74\0\0\377\57\0' \
    >"$midi/format0.mid"
printf 'MThd\0\0\0\6\0\1\0\2\1\340MTrk\0\0\0\23\0\377\121\3\7\241\40\0\377\130\4\4\2\30\10\0\377\57\0MTrk\0\0\0\36\0\300\5\0\220\74\100\100\76\100\100\74\0\0\76\0\0\340\0\100\0\360\3\1\2\367\0\377\57\0' \
    >"$midi/format1.mid"
