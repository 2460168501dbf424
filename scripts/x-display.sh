# Sourced by the test scripts: when no X display is set, starts a virtual one
# (Xvfb) with a minimal window manager (twm) and exports DISPLAY; both are
# stopped when the sourcing shell exits. JUCE 7 needs the window manager: on
# a bare Xvfb it aborts with an X BadAtom error when it opens a window.
#
#   source scripts/x-display.sh
#   quorin_ensure_display || exit 1

quorin_display_pids=()
quorin_twm_config=""

quorin_stop_display() {
    local pid
    for pid in "${quorin_display_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${quorin_display_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    quorin_display_pids=()
    if [ -n "$quorin_twm_config" ]; then
        rm -f "$quorin_twm_config"
    fi
    quorin_twm_config=""
}

quorin_ensure_display() {
    if [ -n "${DISPLAY:-}" ]; then
        return 0
    fi

    if ! command -v Xvfb >/dev/null 2>&1 || ! command -v twm >/dev/null 2>&1; then
        echo "x-display: Xvfb and twm are needed (bash scripts/install-deps.sh)" >&2
        return 1
    fi

    # Xvfb picks a free display number itself and writes it to the given descriptor.
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 2560x1700x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    quorin_display_pids+=($!)
    trap quorin_stop_display EXIT

    local waited=0
    while [ ! -s "$number_file" ] && [ "$waited" -lt 100 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done

    if [ ! -s "$number_file" ]; then
        echo "x-display: Xvfb did not start" >&2
        rm -f "$number_file"
        return 1
    fi

    export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
    rm -f "$number_file"

    # Left to its defaults twm places a new window interactively: it grabs the
    # server until someone clicks, and on a virtual display nobody does, so
    # every client of the display hangs. Windows go where their programs put
    # them instead, and twm never grabs the server.
    quorin_twm_config=$(mktemp)
    printf '%s\n' 'NoGrabServer' 'RandomPlacement' 'UsePPosition "on"' >"$quorin_twm_config"
    twm -f "$quorin_twm_config" >/dev/null 2>&1 &
    quorin_display_pids+=($!)

    # twm is ready once it has selected substructure redirection on the root
    # window; a short wait is enough in practice.
    sleep 1
    echo "x-display: started Xvfb and twm on $DISPLAY"
}
