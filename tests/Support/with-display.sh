#!/usr/bin/env bash
# Runs a GUI test program on an X display of its own, so that GUI test programs run side by side:
#   tests/Support/with-display.sh PROGRAM [ARGUMENTS...]
# Xvfb picks a free display number itself (-displayfd), so programs started at the same moment
# never race for one; the display ends with the program, whose exit status this returns.
set -uo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/qvdisplay-XXXXXX")
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
program=
finish() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM INT HUP

# Xvfb writes the display number once it accepts connections.
for _ in $(seq 600); do
    [ -s "$work/display" ] && break
    if ! kill -0 "$xvfb" 2>/dev/null; then
        cat "$work/xvfb.log" >&2
        echo "with-display.sh: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.1
done
display=$(tr -d '[:space:]' <"$work/display")
if [ -z "$display" ]; then
    echo "with-display.sh: Xvfb gave no display within a minute" >&2
    exit 1
fi

# In the background, so that a TERM from ctest's timeout ends the program and the display.
DISPLAY=":$display" "$@" &
program=$!
wait "$program"
status=$?
program=
exit "$status"
