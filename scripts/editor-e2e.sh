#!/usr/bin/env bash
# End-to-end check of the editor in a host: installs the built bundle into a
# private ~/.vst3, opens its editor through the test host in a real window,
# checks its size and limits, clicks each of the nine tabs at its centre,
# grabs a PNG of the window after each click and checks that the clicked tab
# is lit and its neighbour is not; then opens and closes the editor 20 times
# in one process and unloads the plug-in.
# Then it checks that opening the editor changes no parameter and no saved
# state, that unloading with a SAVE or LOAD dialog open exits cleanly, and
# that 100 tab clicks over all nine pages all take effect.
#
#   scripts/editor-e2e.sh BUNDLE HOST [SCREENSHOT_DIR]
#
# Screenshots are kept in SCREENSHOT_DIR (default build/editor-screenshots).
# With a debug or sanitizer build of the bundle and the host, leaks, failed
# assertions and memory errors the plug-in reports fail the check too.
# Needs an X display with a window manager (starts Xvfb and twm when DISPLAY
# is unset); with QUORIN_NO_DISPLAY=1 and no display it is skipped (exit 77).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
bundle=${1:?"usage: editor-e2e.sh BUNDLE HOST [SCREENSHOT_DIR]"}
host=${2:?"usage: editor-e2e.sh BUNDLE HOST [SCREENSHOT_DIR]"}
shots=${3:-build/editor-screenshots}

if [ -z "${DISPLAY:-}" ] && [ "${QUORIN_NO_DISPLAY:-}" = 1 ]; then
    echo "editor-e2e: no display, skipped (QUORIN_NO_DISPLAY=1)"
    exit 77
fi

# shellcheck source=x-display.sh
source "$here/x-display.sh"
quorin_ensure_display

for tool in xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "editor-e2e: $tool is missing (bash scripts/install-deps.sh)" >&2; exit 1; }
done

# shellcheck source=host-session.sh
source "$here/host-session.sh"

fail() {
    echo "editor-e2e: FAILED: $*" >&2
    if [ -f "$work/out" ]; then
        echo "--- host output" >&2
        cat "$work/out" >&2
        echo "--- host errors" >&2
        cat "$work/err" >&2
    fi
    exit 1
}

quorin_session_begin "$bundle"

mkdir -p "$shots"
rm -f "$shots"/*.png

# A debug build reports leaked objects and failed assertions on stderr;
# either fails the check. One assertion is the host framework's own: its VST3
# run loop can look up a descriptor that the plug-in has just given back, and
# then gives it back a second time when the plug-in is unloaded.
check_host_errors() {
    if grep -E 'Leaked objects|JUCE Assertion failure' "$work/err" \
        | grep -v -q 'juce_linux_Messaging.cpp:165'; then
        fail "leaks or failed assertions were reported"
    fi
}

# Clicks a point of the window and grabs a picture of it until the picture
# passes the check (the remaining arguments, given the picture): a busy
# display can drop a click or paint late, so the picture is grabbed again
# every moment and the click repeated every few seconds, for up to 40 s.
# Each use clicks where a second click changes nothing.
click_until() {
    local x=$1 y=$2 png=$3 deadline=$((SECONDS + 40)) next_click=0
    shift 3
    while :; do
        if [ "$SECONDS" -ge "$next_click" ]; then
            xdotool mousemove --window "$window" "$x" "$y" click 1 || true
            next_click=$((SECONDS + 5))
        fi
        sleep 0.3
        import -window "$window" "$png" 2>/dev/null && "$@" "$png" && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
    done
}

last_size() {
    sed -n 's/^size: //p' "$work/out" | tail -n 1
}

# The red, green and blue of one pixel of a PNG.
pixel() {
    convert "$1" -format "%[fx:round(255*p{$2,$3}.r)] %[fx:round(255*p{$2,$3}.g)] %[fx:round(255*p{$2,$3}.b)]" info:
}

# A lit tab draws an accent underline 3 pixels above its bottom edge.
is_lit() {
    local r g b
    read -r r g b <<<"$(pixel "$1" "$2" "$3")"
    [ "$r" -ge 170 ] && [ "$g" -ge 100 ] && [ "$g" -le 200 ] && [ "$b" -le 130 ]
}

quorin_open_editor "$work/in" 7
[ "$(last_size)" = "1180x772" ] || fail "opened at $(last_size), not 1180x772"

# The editor's limits and aspect ratio hold when the host resizes it.
resize_and_check() {
    local request=$1 expected=$2 lines
    lines=$(count_lines '^size: ')
    echo "resize $request" >&7
    wait_for '^size: ' $((lines + 1))
    [ "$(last_size)" = "$expected" ] || fail "resize to $request gave $(last_size), expected $expected"
}
resize_and_check 5000x4000 2360x1544
resize_and_check 400x300 885x579
resize_and_check 1600x772 1180x772
resize_and_check 1180x772 1180x772

# The underline of a tab in a picture of the window.
tab_is_lit() {
    is_lit "$2" "$1" 42
}

tabs=(main exciter body string filter motion fx matrix presets)
for j in "${!tabs[@]}"; do
    x=$((26 + 126 * j + 60))
    png="$shots/tab-$j-${tabs[$j]}.png"
    click_until "$x" 30 "$png" tab_is_lit "$x" || true

    # The underline of tab j, and of the next tab, which must be dark.
    is_lit "$png" "$x" 42 || fail "tab ${tabs[$j]} is not lit after its click (pixel $(pixel "$png" "$x" 42)); see $png"
    other=$(( (j + 1) % 9 ))
    ox=$((26 + 126 * other + 60))
    if is_lit "$png" "$ox" 42; then
        fail "tab ${tabs[$other]} is lit after a click on ${tabs[$j]}; see $png"
    fi
    echo "editor-e2e: tab ${tabs[$j]} lit -> $png"

    # On the Main page the effect lamps show their switches: CHORUS is on in
    # the first factory preset, DIMENSION off.
    if [ "$j" -eq 0 ]; then
        read -r r g b <<<"$(pixel "$png" 1121 632)"
        [ $((r - 226)) -ge -15 ] && [ $((r - 226)) -le 15 ] && [ $((g - 154)) -ge -15 ] && [ $((g - 154)) -le 15 ] \
            && [ $((b - 82)) -ge -15 ] && [ $((b - 82)) -le 15 ] || fail "the CHORUS lamp is not lit (pixel $r $g $b); see $png"
        read -r r g b <<<"$(pixel "$png" 1121 698)"
        [ "$g" -gt "$r" ] && [ "$b" -gt "$r" ] || fail "the DIMENSION lamp is not dark (pixel $r $g $b); see $png"
        echo "editor-e2e: Main page effect lamps -> $png"
    fi
done

# The Presets tab opens on the browser with the current preset, the first row, selected: the
# selected card is tinted with the accent at its left end, where a plain card stays grey.
presets_png="$shots/tab-8-presets.png"
read -r r g b <<<"$(pixel "$presets_png" 52 207)"
{ [ "$r" -ge 50 ] && [ "$r" -ge $((b + 20)) ]; } \
    || fail "the Presets page shows no selected first row (pixel $r $g $b); see $presets_png"
read -r r g b <<<"$(pixel "$presets_png" 52 241)"
[ "$r" -lt 50 ] || fail "the Presets page's second row looks selected (pixel $r $g $b); see $presets_png"
echo "editor-e2e: Presets page lists the presets with the current one selected -> $presets_png"

# The About panel over the Main page: opened by ABOUT, closed by a click on
# the dimmed backdrop. Kept as a tenth picture.
backdrop_is_dimmed() {
    read -r r g b <<<"$(pixel "$1" 30 400)"
    [ "$r" -le 10 ]
}
backdrop_is_clear() {
    read -r r g b <<<"$(pixel "$1" 30 400)"
    [ "$r" -ge 15 ]
}
click_until 86 30 "$work/main.png" tab_is_lit 86 || fail "the Main tab is not lit after its click; see $work/main.png"
png="$shots/about-panel.png"
click_until 1112 73 "$png" backdrop_is_dimmed || true
read -r r g b <<<"$(pixel "$png" 30 400)"
[ "$r" -le 10 ] || fail "no dimmed backdrop after ABOUT (pixel $r $g $b); see $png"
read -r r g b <<<"$(pixel "$png" 590 360)"
[ "$r" -ge 15 ] && [ "$r" -le 40 ] || fail "no panel body after ABOUT (pixel $r $g $b); see $png"
# The backdrop is clicked left of the Main page's frame, where nothing lies
# beneath, so a repeated click cannot reach a control once the panel closed.
click_until 30 400 "$work/closed.png" backdrop_is_clear || true
read -r r g b <<<"$(pixel "$work/closed.png" 30 400)"
[ "$r" -ge 15 ] || fail "the About panel stayed open after a click on its backdrop (pixel $r $g $b)"
echo "editor-e2e: About panel opens and closes -> $png"

echo close >&7
wait_for '^unloaded: true'
wait "$host_pid" || fail "the host exited with an error"
host_pid=""
check_host_errors

# Opened and closed 20 times in one process, then unloaded.
"$host" editor --plugin "$installed" --cycles 20 --seconds 0.15 </dev/null >"$work/out" 2>"$work/err" \
    || fail "the open-and-close cycles failed"
grep -q '^closed: 20$' "$work/out" || fail "not all 20 editors were opened and closed"
grep -q '^unloaded: true$' "$work/out" || fail "the plug-in was not unloaded"
check_host_errors

# ---------------------------------------------------------------------------
# The editor never changes the sound: every parameter, and the whole saved
# state, is the same before the editor opens and after it was opened and
# closed three times, on a sound whose macros, body type and effect amounts
# are all away from the controls' resting positions.
check_editor_leaves_sound_alone() {
    local record="$work/record"
    mkdir -p "$record"
    "$host" editor --plugin "$installed" --cycles 3 --seconds 0.6 --record "$record" \
        --set tone=0.22 --set motion=0.31 --set depth=0.64 --set width=0.71 --set space=0.18 --set air=0.83 \
        --set warmth=0.27 --set chorusAmount=0.247 --set ensembleAmount=0.12 --set dimensionAmount=0.9 \
        --set reverbAmount=0.33 --set sparkleAmount=0.41 --set glowAmount=0.59 --set morphMode=0 \
        --set aether=0.6666667 --set drift=0.3333333 \
        </dev/null >"$work/out" 2>"$work/err" || fail "the host failed while opening and closing the editor"
    grep -q '^closed: 3$' "$work/out" || fail "not all three editors were opened and closed"
    local before after
    before=$(grep -P '^before\t' "$work/out" | cut -f 2-)
    after=$(grep -P '^after\t' "$work/out" | cut -f 2-)
    [ -n "$before" ] || fail "the host printed no parameter values"
    if [ "$before" != "$after" ]; then
        diff <(echo "$before") <(echo "$after") >&2 || true
        fail "opening the editor changed parameters (before < > after)"
    fi
    cmp -s "$record/before.state" "$record/after.state" \
        || fail "the state saved after opening the editor differs from the one saved before"
    check_host_errors
    echo "editor-e2e: three editors opened and closed, $(echo "$before" | wc -l) parameters and the state unchanged"
}

# A preset file dialog left open when the editor closes and the plug-in is
# unloaded, as closing a project does: a clean exit and no error output.
check_unload_with_open_dialog() {
    local button=$1 x=$2 title=$3 found=""
    quorin_open_editor "$work/in-$1" 8
    # The button lies in the preset bar, 720 pixels down in a window of the design size.
    xdotool mousemove --window "$window" "$x" 720 click 1
    # Up to 30 s: a dialog opens late on a loaded machine.
    for _ in $(seq 1 300); do
        found=$(xdotool search --name "$title" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && break
        sleep 0.1
    done
    [ -n "$found" ] || fail "no dialog opened after a click on $button"
    echo close >&8
    wait_for '^unloaded: true'
    wait "$host_pid" || fail "the host exited with an error after unloading with the $button dialog open"
    host_pid=""
    exec 8>&-
    if grep -v -E 'juce_linux_Messaging.cpp:165' "$work/err" | grep -q .; then
        fail "error output after unloading with the $button dialog open"
    fi
    echo "editor-e2e: unloaded cleanly with the $button dialog open"
}

# Every tab click takes effect, also while a busy page shows: 100 clicks
# spread over all nine pages, each page shown for a moment before the next
# click. A click may be late, but none may be lost; the pointer stays where it
# clicked while the result is awaited, since any further input would set a
# stuck click free.
check_every_tab_click_takes_effect() {
    local current=0 k target x lit attempt
    quorin_open_editor "$work/in-clicks" 8
    for k in $(seq 1 100); do
        target=$(( (current + 1 + k % 8) % 9 ))
        x=$((26 + 126 * target + 60))
        sleep 0.4
        xdotool mousemove --window "$window" "$x" 30 click 1
        lit=""
        # Up to 15 s: a loaded machine may delay a click, never drop it.
        for attempt in $(seq 1 60); do
            sleep 0.25
            import -window "$window" -crop 1180x4+0+40 +repage "$work/strip.png"
            if is_lit "$work/strip.png" "$x" 2; then
                lit=yes
                break
            fi
        done
        [ -n "$lit" ] || fail "tab click $k (on ${tabs[$target]}, from ${tabs[$current]}) did not take effect"
        current=$target
    done
    echo close >&8
    wait_for '^unloaded: true'
    wait "$host_pid" || fail "the host exited with an error after the tab clicks"
    host_pid=""
    exec 8>&-
    check_host_errors
    echo "editor-e2e: 100 of 100 tab clicks took effect"
}

check_editor_leaves_sound_alone
check_unload_with_open_dialog SAVE 653 "Save Ondrelis Quorin X"
check_unload_with_open_dialog LOAD 709 "Load Ondrelis Quorin X"
check_every_tab_click_takes_effect

echo "editor-e2e: passed; screenshots in $shots"
