#!/usr/bin/env bash
# What the open editor costs the machine at rest: installs the built bundle
# into a private ~/.vst3, opens its editor through the test host in a real
# window with no note playing, shows each of the nine pages in turn (a click
# on its tab) and measures the host process's CPU time over a stretch of wall
# time from /proc/PID/stat. Then it shows the Body page once more and unmaps
# the host's own window around the editor, as Ardour does when the user closes
# a plug-in's window: that "Body, hidden" reading should be the editor at rest
# (as the Fx page), and once the window is mapped again the page animates (its
# reading then goes to the error output). Prints one table: the share of one
# core per page, the lowest of the rounds (the quietest reading of a shared
# machine).
#
#   scripts/editor-cpu.sh BUNDLE HOST [--rounds N] [--seconds S] [--size WxH]
#
# Defaults: 3 rounds of 10 seconds per page at the design size 1180x772
# (--size 2360x1544 measures twice the design size). Needs an X display with
# a window manager (starts Xvfb and twm when DISPLAY is unset).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
usage="usage: editor-cpu.sh BUNDLE HOST [--rounds N] [--seconds S] [--size WxH]"
bundle=${1:?"$usage"}
host=${2:?"$usage"}
shift 2

rounds=3
seconds=10
size=1180x772
while [ $# -gt 0 ]; do
    case "$1" in
        --rounds) rounds=${2:?"$usage"}; shift 2 ;;
        --seconds) seconds=${2:?"$usage"}; shift 2 ;;
        --size) size=${2:?"$usage"}; shift 2 ;;
        *) echo "$usage" >&2; exit 2 ;;
    esac
done

# shellcheck source=x-display.sh
source "$here/x-display.sh"
quorin_ensure_display

command -v xdotool >/dev/null || { echo "editor-cpu: xdotool is missing (bash scripts/install-deps.sh)" >&2; exit 1; }

# shellcheck source=host-session.sh
source "$here/host-session.sh"

fail() {
    echo "editor-cpu: FAILED: $*" >&2
    [ -f "$work/err" ] && cat "$work/err" >&2
    exit 1
}

quorin_session_begin "$bundle"

# User plus system time of the process so far, in clock ticks (fields 14 and
# 15 of /proc/PID/stat, counted after the command name in parentheses).
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat")
    stat=${stat##*) }
    set -- $stat
    echo $(( ${12} + ${13} ))
}

quorin_open_editor "$work/in" 7 --size "$size"
shown=$(sed -n 's/^size: //p' "$work/out" | tail -n 1)
width=${shown%x*}
scale=$(awk -v w="$width" 'BEGIN { print w / 1180 }')

tabs=(Main Exciter Body String Filter Motion Fx Matrix Presets)
body=2
hz=$(getconf CLK_TCK)
declare -A best

# Clicks tab J (its centre on the design canvas, scaled into the window) and
# moves the pointer off the tabs.
show_tab() {
    local x y
    x=$(awk -v j="$1" -v s="$scale" 'BEGIN { printf "%d", (26 + 126 * j + 60) * s }')
    y=$(awk -v s="$scale" 'BEGIN { printf "%d", 30 * s }')
    xdotool mousemove --window "$window" "$x" "$y" click 1
    xdotool mousemove --window "$window" 2 2
}

# The host's share of one core over SECONDS, after a moment for what came
# before (a click, a page's first paint, the pointer's hover, a window mapped
# or unmapped) to settle.
measure() {
    local before after
    sleep 1.5
    before=$(cpu_ticks "$host_pid")
    sleep "$1"
    after=$(cpu_ticks "$host_pid")
    awk -v t=$((after - before)) -v hz="$hz" -v s="$1" 'BEGIN { printf "%.1f", 100 * t / hz / s }'
}

keep_lowest() {
    local name=$1 share=$2
    if [ -z "${best[$name]:-}" ] || awk -v a="$share" -v b="${best[$name]}" 'BEGIN { exit !(a < b) }'; then
        best[$name]=$share
    fi
}

columns=("${tabs[@]}" "Body, hidden")

for round in $(seq 1 "$rounds"); do
    for j in "${!tabs[@]}"; do
        show_tab "$j"
        share=$(measure "$seconds")
        keep_lowest "${tabs[$j]}" "$share"
        echo "editor-cpu: round $round, ${tabs[$j]}: $share % of one core" >&2
    done

    # The Body page animates; the host then hides its window around the editor.
    show_tab "$body"
    sleep 1
    xdotool windowunmap --sync "$window"
    share=$(measure "$seconds")
    keep_lowest "Body, hidden" "$share"
    echo "editor-cpu: round $round, Body, hidden: $share % of one core" >&2
    xdotool windowmap --sync "$window"
    again=$(measure 3)
    echo "editor-cpu: round $round, Body, shown again: $again % of one core" >&2
done

echo close >&7
wait_for '^unloaded: true'
wait "$host_pid" || fail "the host exited with an error"
host_pid=""

echo "Host CPU at rest, editor $shown, share of one core over $seconds s (lowest of $rounds):"
header="|" rule="|" row="|"
for name in "${columns[@]}"; do
    header="$header $name |"
    rule="$rule---|"
    row="$row ${best[$name]} % |"
done
echo "$header"
echo "$rule"
echo "$row"
