# shellcheck shell=bash
# Sourced by the test scripts: when no X display is set, starts a virtual one
# (Xvfb) with a minimal window manager (twm) and exports DISPLAY; both are
# stopped when the sourcing shell exits. JUCE 7 needs the window manager: on
# a bare Xvfb it aborts with an X BadAtom error when it opens a window.
#
#   source scripts/x-display.sh
#   quorin_ensure_display || exit 1
#
# It returns only once the display answers and twm manages its windows; when
# either cannot start it stops what it started, prints one line naming the
# cause and returns non-zero.

quorin_display_pids=()
quorin_display_dir=""

# Seconds each step of the start-up may take: a loaded machine is slow to
# start a server, never this slow.
quorin_display_deadline=30

quorin_stop_display() {
    local pid
    for pid in "${quorin_display_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${quorin_display_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    quorin_display_pids=()
    if [ -n "$quorin_display_dir" ]; then
        rm -rf "$quorin_display_dir"
    fi
    quorin_display_dir=""
}

# Prints why the display could not be had, stops what was started and fails.
quorin_display_failed() {
    echo "x-display: $*" >&2
    quorin_stop_display
    return 1
}

# Fails naming how a program that stopped at start ended: its exit status
# and the last line it printed on its error output.
quorin_display_exited() {
    local what=$1 pid=$2 errors=$3 status=0 last
    wait "$pid" 2>/dev/null || status=$?
    last=$(grep -v '^[[:space:]]*$' "$errors" 2>/dev/null | tail -n 1 || true)
    quorin_display_failed "$what (exit status $status${last:+: $last})"
}

# Waits until the command CHECK succeeds, for at most the deadline (then fails
# with LATE), checking every moment that each watched program is still alive:
# after CHECK and LATE come triples of what to say when it exits, its process
# id and its error file.
quorin_display_wait() {
    local check=$1 late=$2
    shift 2
    local tries=$((quorin_display_deadline * 10)) i
    until eval "$check"; do
        for ((i = 1; i <= $#; i += 3)); do
            local pid_at=$((i + 1)) errors_at=$((i + 2))
            kill -0 "${!pid_at}" 2>/dev/null \
                || { quorin_display_exited "${!i}" "${!pid_at}" "${!errors_at}"; return 1; }
        done
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || { quorin_display_failed "$late"; return 1; }
        sleep 0.1
    done
}

# True once some client of the display has selected substructure redirection
# on the root window: that is what makes it the window manager.
quorin_display_has_window_manager() {
    local events
    events=$(xwininfo -root -events 2>/dev/null) || return 1
    grep -q '^[[:space:]]*SubstructureRedirect$' <<<"$events"
}

quorin_ensure_display() {
    if [ -n "${DISPLAY:-}" ]; then
        if command -v xdpyinfo >/dev/null 2>&1 && ! xdpyinfo >/dev/null 2>&1; then
            echo "x-display: DISPLAY is $DISPLAY, but that display does not answer" >&2
            return 1
        fi
        if command -v xwininfo >/dev/null 2>&1 && ! quorin_display_has_window_manager; then
            echo "x-display: warning: no window manager runs on $DISPLAY; editor windows may fail with BadAtom" >&2
        fi
        return 0
    fi

    local tool
    for tool in Xvfb twm xdpyinfo xwininfo; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "x-display: $tool is missing (bash scripts/install-deps.sh)" >&2
            return 1
        fi
    done

    quorin_display_dir=$(mktemp -d)
    local dir=$quorin_display_dir
    trap quorin_stop_display EXIT

    # Xvfb picks a free display number itself and writes it to the given descriptor.
    Xvfb -displayfd 3 -screen 0 2560x1700x24 -nolisten tcp 3>"$dir/number" >/dev/null 2>"$dir/xvfb-errors" &
    local xvfb_pid=$!
    quorin_display_pids+=("$xvfb_pid")

    quorin_display_wait "[ -s '$dir/number' ]" "Xvfb gave no display number within $quorin_display_deadline s" \
        "Xvfb exited at start" "$xvfb_pid" "$dir/xvfb-errors" || return 1
    DISPLAY=":$(tr -d '[:space:]' <"$dir/number")"
    export DISPLAY

    quorin_display_wait "xdpyinfo >/dev/null 2>&1" "Xvfb runs, but display $DISPLAY does not answer (xdpyinfo)" \
        "Xvfb exited at start" "$xvfb_pid" "$dir/xvfb-errors" || return 1

    # Left to its defaults twm places a new window interactively: it grabs the
    # server until someone clicks, and on a virtual display nobody does, so
    # every client of the display hangs. Windows go where their programs put
    # them instead, and twm never grabs the server.
    printf '%s\n' 'NoGrabServer' 'RandomPlacement' 'UsePPosition "on"' >"$dir/twmrc"
    # Under a UTF-8 locale twm needs a font set for that locale, and exits at
    # once ("unable to open fontset") where the installed fonts have none; its
    # titles are plain ASCII, which the C locale covers on every machine.
    LC_ALL=C twm -f "$dir/twmrc" >/dev/null 2>"$dir/twm-errors" &
    local twm_pid=$!
    quorin_display_pids+=("$twm_pid")

    quorin_display_wait quorin_display_has_window_manager \
        "twm runs, but manages no windows on $DISPLAY after $quorin_display_deadline s" \
        "twm exited at start" "$twm_pid" "$dir/twm-errors" \
        "Xvfb exited while twm started" "$xvfb_pid" "$dir/xvfb-errors" || return 1

    echo "x-display: started Xvfb and twm on $DISPLAY"
}
