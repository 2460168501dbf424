# shellcheck shell=bash
# What the scripts that drive the test host's editor in a window share: a
# private home with the bundle installed, a working folder that goes at exit
# with the host and the display, the host's output awaited line by line, and
# the host started with its editor open. The sourcing script sets `host` and
# defines `fail` (which prints its own message and exits) first.

# Makes the working folder `work` and a home of its own under it with the
# bundle installed in ~/.vst3 as a user installs it (the plug-in's presets
# and favourites land there too); `installed` is the installed bundle. At exit
# the host (host_pid), the folder and the display go.
quorin_session_begin() {
    work=$(mktemp -d)
    host_pid=""
    trap quorin_session_end EXIT
    export HOME="$work/home"
    mkdir -p "$HOME/.vst3"
    cp -R "$1" "$HOME/.vst3/"
    installed="$HOME/.vst3/$(basename "$1")"
}

quorin_session_end() {
    if [ -n "$host_pid" ]; then
        kill "$host_pid" 2>/dev/null || true
        wait "$host_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
    quorin_stop_display
}

# How many lines of the host's output match the pattern: 0 while the host has
# not yet written any (its output file may not even exist yet).
count_lines() {
    local count
    count=$(grep -c -E "$1" "$work/out" 2>/dev/null) || true
    echo "${count:-0}"
}

# Waits until the host has printed a line matching the pattern (count times);
# a loaded machine can take tens of seconds to start the host and its editor.
wait_for() {
    local pattern=$1 count=${2:-1} deadline=$((SECONDS + 90))
    while [ "$(count_lines "$pattern")" -lt "$count" ]; do
        if ! kill -0 "$host_pid" 2>/dev/null; then
            # It may have printed the line and exited in between.
            [ "$(count_lines "$pattern")" -ge "$count" ] && return 0
            fail "the host exited while waiting for '$pattern'"
        fi
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out after 90 s waiting for '$pattern'"
        sleep 0.1
    done
}

# Starts the host with its editor open (any further arguments go to the host),
# reading commands from a new fifo on descriptor FD, and waits for its window:
# host_pid and window are set.
#   quorin_open_editor FIFO FD [ARGUMENTS...]
quorin_open_editor() {
    local fifo=$1 fd=$2
    shift 2
    mkfifo "$fifo"
    eval "exec $fd<>\"\$fifo\""
    "$host" editor --plugin "$installed" "$@" <&"$fd" >"$work/out" 2>"$work/err" &
    host_pid=$!
    wait_for '^ready'
    window=$(sed -n 's/^window: //p' "$work/out" | head -n 1)
    [ -n "$window" ] || fail "no window id"
    sleep 0.5
}
