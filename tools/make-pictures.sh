#!/bin/sh
# Draws the launcher's pictures and the Windows icon.
#
#   tools/make-pictures.sh [assets-folder [res-folder]]
#
# Writes launcherBG.png and the twelve button pictures (play, settings, exit,
# uninst; 0 normal, 1 hover, 2 pressed) into assets/, and quorvel.ico into
# res/. Only ImageMagick 6 (convert, identify) and the DejaVu fonts of
# Debian's fonts-dejavu-core are used; every random choice has a fixed seed,
# so a run reproduces the committed files.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
assets=${1:-$here/../assets}
res=${2:-$here/../res}
fonts=/usr/share/fonts/truetype/dejavu
sans_bold=$fonts/DejaVuSans-Bold.ttf
sans=$fonts/DejaVuSans.ttf

for tool in convert identify; do
    command -v "$tool" >/dev/null || { echo "make-pictures: $tool (imagemagick) is missing" >&2; exit 1; }
done
for font in "$sans_bold" "$sans"; do
    [ -r "$font" ] || { echo "make-pictures: $font (fonts-dejavu-core) is missing" >&2; exit 1; }
done

mkdir -p "$assets" "$res"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# No time stamps or other run-dependent chunks in the output.
png_clean="-strip -define png:exclude-chunks=date,time"

W=684
H=468

# ---------------------------------------------------------------- background
# Deep-space gradient, brightest behind the title.
convert -size ${W}x${H} \
    -define gradient:center=210,210 -define gradient:radii=600,460 \
    radial-gradient:'#16234c'-'#02030a' "$tmp/base.png"

# Nebula: a seeded fractal cloud, only its brighter wisps kept, tinted teal
# on the left and violet on the right.
convert -size ${W}x${H} -seed 11 plasma:fractal -blur 0x6 -colorspace gray \
    -auto-level -level 30%,100% -evaluate pow 1.5 "$tmp/cloud.png"
convert -size ${H}x${W} gradient:'#2a86a8'-'#7a36b0' -rotate -90 "$tmp/tint.png"
convert "$tmp/tint.png" "$tmp/cloud.png" -compose multiply -composite \
    -evaluate multiply 0.8 "$tmp/nebula.png"

# Stars: sparse dim points from seeded noise, fewer bright ones with a halo.
noise() { # seed, then the operators that turn grey noise into a mask
    seed=$1; shift
    convert -size ${W}x${H} xc:gray50 -seed "$seed" +noise Random \
        -channel R -separate +channel "$@"
}
noise 5 -threshold 99.7% "$tmp/pts.png"
noise 6 -level 15%,100% "$tmp/shade.png"
convert "$tmp/pts.png" "$tmp/shade.png" -compose multiply -composite "$tmp/dim.png"
noise 9 -threshold 99.96% -morphology dilate disk:1 "$tmp/big.png"
convert "$tmp/big.png" \( +clone -blur 0x3 -evaluate multiply 2 \) \
    -compose screen -composite "$tmp/bright.png"
convert "$tmp/dim.png" "$tmp/bright.png" -compose screen -composite \
    \( -size ${W}x${H} xc:'#e4ecff' \) -compose multiply -composite "$tmp/stars.png"

convert "$tmp/base.png" "$tmp/nebula.png" -compose screen -composite \
    "$tmp/stars.png" -compose screen -composite "$tmp/sky.png"

# A planet rising at the bottom left, lit from the upper right, with a thin
# bright atmosphere along its edge.
px=150 py=790 pr=400
convert -size ${W}x${H} -define gradient:center=$((px + 170)),$((py - pr + 20)) \
    -define gradient:radii=520,420 radial-gradient:'#2c5b96'-'#040814' \
    \( -size ${W}x${H} -seed 3 plasma:fractal -blur 0x2 -colorspace gray \
       -auto-level -level 20%,80% -evaluate multiply 0.18 \) \
    -compose screen -composite "$tmp/planet-fill.png"
convert -size ${W}x${H} xc:black -fill white -draw "circle $px,$py $px,$((py - pr))" \
    "$tmp/planet-mask.png"
convert "$tmp/planet-fill.png" "$tmp/planet-mask.png" -alpha off \
    -compose copy-opacity -composite "$tmp/planet.png"
convert -size ${W}x${H} xc:black -fill none -stroke white -strokewidth 3 \
    -draw "circle $px,$py $px,$((py - pr))" -blur 0x4 \
    \( -size ${W}x${H} -define gradient:center=$((px + 200)),$((py - pr)) \
       -define gradient:radii=420,300 radial-gradient:'#9fdcff'-'#000000' \) \
    -compose multiply -composite -evaluate multiply 1.6 "$tmp/rim.png"
convert "$tmp/sky.png" "$tmp/planet.png" -compose over -composite \
    "$tmp/rim.png" -compose screen -composite "$tmp/sky2.png"

# The name of the game on the left, with a soft glow.
convert -size ${W}x${H} xc:none -font "$sans_bold" -pointsize 76 -kerning 3 \
    -fill white -annotate +38+236 'Quorvel' "$tmp/title-mask.png"
convert -size ${W}x${H} xc:white \( -size ${W}x64 gradient:white-'#7cc4ff' \) \
    -geometry +0+176 -composite \( -size ${W}x$((H - 240)) xc:'#7cc4ff' \) \
    -geometry +0+240 -composite "$tmp/title-mask.png" -compose copy-opacity -composite "$tmp/title.png"
convert "$tmp/title-mask.png" -channel RGB -fill '#3fa8ff' -colorize 100 +channel \
    -blur 0x10 "$tmp/title-glow.png"
convert -size ${W}x${H} xc:none -font "$sans" -pointsize 15 -kerning 7 \
    -fill '#a9c4e8' -annotate +44+270 'GAME LAUNCHER' \
    -stroke '#4d79b3' -strokewidth 1 -draw "line 44,284 300,284" "$tmp/subtitle.png"

# The calm panel that the four buttons sit on (buttons land at x 472..662,
# y 81..288), with a faint rule between Exit and Uninstall.
convert -size ${W}x${H} xc:none \
    -fill '#08102acc' -stroke '#6f9fdc80' -strokewidth 1 \
    -draw "roundrectangle 456.5,63.5 677.5,305.5 12,12" \
    -stroke '#6f9fdc50' -draw "line 482,231.5 652,231.5" "$tmp/panel.png"

# A thin frame round the whole window: it has no border of its own.
convert "$tmp/sky2.png" \
    "$tmp/title-glow.png" -compose screen -composite \
    "$tmp/title.png" -compose over -composite \
    "$tmp/subtitle.png" -compose over -composite \
    "$tmp/panel.png" -compose over -composite \
    -fill none -stroke '#5a7fb8' -strokewidth 1 -draw "rectangle 0.5,0.5 683.5,467.5" \
    -alpha off -depth 8 "$tmp/bg.png"
# 256 colours chosen in Lab space keep the soft gradients free of visible
# steps without dithering; dither noise would more than double the file and
# slow its decoding at every start.
convert "$tmp/bg.png" -quantize Lab +dither -colors 256 $png_clean \
    -define png:compression-level=9 PNG8:"$assets/launcherBG.png"

# ------------------------------------------------------------------- buttons
# The launcher draws each button at half size, at x 472 and y 81, 128, 175 and
# 246, so a 380 x 84 picture covers 190 x 42 window pixels: the 47-pixel steps
# leave 5 pixels between buttons, and the right edge (662) stays inside the
# 684-pixel window. A button is drawn at full picture size, averaged down over
# 2 x 2 blocks and blown up again by pixel doubling, so that sampling it at
# half size (with or without smoothing) shows exactly the averaged picture
# instead of dropping every other row and column of the lettering.
BW=380
BH=84
convert -size ${BW}x${BH} xc:black -fill white \
    -draw "roundrectangle 4,4 375,79 14,14" "$tmp/bmask.png"
convert -size ${BW}x${BH} xc:black -fill white \
    -draw "roundrectangle 4,4 375,42 14,14" -blur 0x2 \
    "$tmp/bmask.png" -compose multiply -composite "$tmp/bsheen.png"

convert -size ${BW}x${BH} xc:black \( -size ${BW}x30 gradient:white-black \) \
    -geometry +0+6 -compose over -composite "$tmp/bmask.png" -compose multiply \
    -composite -evaluate multiply 0.55 -negate "$tmp/binset.png"

# button out label fill-top fill-bottom edge ink glow(none|colour) state
# A pressed button loses its sheen, gets a shadow along its top edge and its
# label moves down by one screen pixel.
button() {
    out=$1 label=$2 top=$3 bottom=$4 edge=$5 ink=$6 glow=$7 state=$8
    if [ "$state" = pressed ]; then
        dy=2 light="$tmp/binset.png" mix=multiply
    else
        dy=0 light="$tmp/bsheen.png -evaluate multiply 0.16" mix=screen
    fi
    # shellcheck disable=SC2086 # $light is a file and its operators
    convert -size ${BW}x${BH} gradient:"$top"-"$bottom" \
        \( $light \) -compose $mix -composite \
        "$tmp/bmask.png" -alpha off -compose copy-opacity -composite \
        -fill none -stroke "$edge" -strokewidth 3 \
        -draw "roundrectangle 5.5,5.5 374.5,78.5 13,13" \
        -font "$sans_bold" -pointsize 30 -kerning 4 -gravity center -stroke none \
        -fill '#00000090' -annotate +1+$((dy + 2)) "$label" \
        -fill "$ink" -annotate +0+$dy "$label" \
        "$tmp/face.png"
    if [ "$glow" != none ]; then
        convert "$tmp/bmask.png" -background "$glow" -alpha shape -blur 0x3 \
            "$tmp/face.png" -compose over -composite "$tmp/face.png"
    fi
    convert "$tmp/face.png" -filter box -resize 50% -scale 200% $png_clean \
        -define png:compression-level=9 PNG32:"$assets/$out"
}

# name label, then for normal / hover / pressed: fill top, fill bottom, edge,
# ink, and for hover the colour of the glow round the button
scheme() {
    name=$1 label=$2
    button "${name}0.png" "$label" "$3" "$4" "$5" "$6" none normal
    button "${name}1.png" "$label" "$7" "$8" "$9" "${10}" "${11}" hover
    button "${name}2.png" "$label" "${12}" "${13}" "${14}" "${15}" none pressed
}

# Play is the main action: warm amber. Settings and Exit: steel blue.
# Uninstall stays quiet until hovered, then turns red.
scheme play PLAY \
    '#c98118' '#874607' '#ffc978' '#fff6e4' \
    '#f3a42e' '#b3620c' '#ffe6b0' '#ffffff' '#ffb54a' \
    '#6a3604' '#a75d0e' '#ffb347' '#ffe2b0'
scheme settings SETTINGS \
    '#284a7c' '#14284a' '#6a9ad6' '#dce8ff' \
    '#3a6fb6' '#1e4682' '#a6dcff' '#ffffff' '#5fb4ff' \
    '#0c1a33' '#1b3a68' '#86c2ff' '#b8d4ff'
scheme exit EXIT \
    '#284a7c' '#14284a' '#6a9ad6' '#dce8ff' \
    '#3a6fb6' '#1e4682' '#a6dcff' '#ffffff' '#5fb4ff' \
    '#0c1a33' '#1b3a68' '#86c2ff' '#b8d4ff'
scheme uninst UNINSTALL \
    '#2c3142' '#1a1d29' '#6c7590' '#c4cada' \
    '#7a2c2c' '#4c1818' '#ec8a8a' '#ffffff' '#ff6a6a' \
    '#351010' '#5e1f1f' '#ff9c9c' '#ffd2d2'

# ---------------------------------------------------------------------- icon
# A night-blue disc with a bright rim and the initial Q, drawn at 256 pixels
# and reduced to each size the icon carries. The two smallest sizes leave out
# the stars, which would only smudge the letter there, and get a larger
# letter and a thicker rim.
icon_master() { # out stars(yes|no) letter-size rim-width
    convert -size 256x256 -define gradient:center=170,80 -define gradient:radii=220,220 \
        radial-gradient:'#3f86d6'-'#08122c' \
        \( -size 256x256 xc:black -fill white -draw 'circle 128,128 128,10' \) \
        -alpha off -compose copy-opacity -composite "$tmp/icon-disc.png"
    if [ "$2" = yes ]; then
        convert "$tmp/icon-disc.png" -fill '#ffffff' \
            -draw 'circle 66,84 66,88' -draw 'circle 192,180 192,183' \
            -draw 'circle 182,66 182,68' -draw 'circle 80,190 80,192' "$tmp/icon-disc.png"
    fi
    convert "$tmp/icon-disc.png" \
        -fill none -stroke '#9fdcff' -strokewidth "$4" -draw "circle 128,128 128,$((9 + $4 / 2))" \
        -stroke none -font "$sans_bold" -pointsize "$3" -gravity center \
        -fill '#00000080' -annotate +4+2 Q -fill '#f4fbff' -annotate +0-4 Q "$1"
}
icon_master "$tmp/icon-big.png" yes 160 10
icon_master "$tmp/icon-small.png" no 196 18
for size in 64 32; do
    convert "$tmp/icon-big.png" -filter box -resize ${size}x${size} "$tmp/icon-$size.png"
done
for size in 24 16; do
    convert "$tmp/icon-small.png" -filter box -resize ${size}x${size} "$tmp/icon-$size.png"
done
convert "$tmp/icon-16.png" "$tmp/icon-24.png" "$tmp/icon-32.png" "$tmp/icon-64.png" \
    $png_clean "$res/quorvel.ico"

# ------------------------------------------------------------------- checks
# The launcher takes each button's area from its normal picture at half size:
# the areas must fit between the 47-pixel steps and inside the window.
fail=0
size_of() { identify -format '%w %h' "$1"; }
set -- $(size_of "$assets/launcherBG.png")
[ "$1 $2" = "$W $H" ] || { echo "make-pictures: launcherBG.png is $1x$2, not ${W}x$H" >&2; fail=1; }
for name in play settings exit uninst; do
    for k in 0 1 2; do
        set -- $(size_of "$assets/$name$k.png")
        if [ $((472 * 2 + $1)) -gt $((W * 2)) ] || [ "$2" -gt $((47 * 2)) ]; then
            echo "make-pictures: $name$k.png ($1x$2) does not fit the launcher" >&2
            fail=1
        fi
    done
done
sizes=$(identify -format '%w ' "$res/quorvel.ico")
[ "$sizes" = "16 24 32 64 " ] || { echo "make-pictures: icon sizes are $sizes" >&2; fail=1; }
exit $fail
