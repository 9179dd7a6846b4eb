#!/bin/bash
# Rebuilds the help document, resources/Documents/HelpDocument.pdf, from its source in
# resources/Help: first the screenshots of the program (run under Xvfb with openbox, with a private
# home folder, the sample maps opened as a user opens a map file), then the HTML assembled by
# make-help.py and laid out by weasyprint. Needs the Debian packages xvfb, openbox, xdotool,
# imagemagick and weasyprint.
#
#   scripts/make-help.sh [path/to/veltrana]     (default: build/veltrana)
#   SHOTS=0 scripts/make-help.sh                (keeps the screenshots, only lays out the PDF)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
app=${1:-$root/build/veltrana}
images=$root/resources/Help/images
display=:${HELP_DISPLAY:-157}
work=$(mktemp -d /tmp/vlt-help-XXXXXX)
pids=()

cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# The program with a home of its own, so that no setting or data folder of the user is touched.
start_program() {
    rm -rf "$work/home" && mkdir -p "$work/home/run" && chmod 700 "$work/home/run"
    HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data \
        XDG_RUNTIME_DIR=$work/home/run DISPLAY=$display WX_VELTRANA_DATA_DIR=$root/resources \
        "$app" "$@" > "$work/program.log" 2>&1 &
    program=$!
    pids+=("$program")
}

# A program with a message box up does not end on TERM: it is killed after a while.
stop_program() {
    kill "$program" 2>/dev/null || true
    for _ in $(seq 1 10); do
        kill -0 "$program" 2>/dev/null || break
        sleep 0.3
    done
    kill -KILL "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
}

# Waits until the program shows at least n windows, then lets it paint.
wait_windows() {
    local n=$1
    for _ in $(seq 1 120); do
        if [ "$(DISPLAY=$display xdotool search --onlyvisible --pid "$program" 2>/dev/null | wc -l)" -ge "$n" ]; then
            sleep "${2:-3}"
            return 0
        fi
        sleep 0.5
    done
    echo "the program showed no window" >&2
    return 1
}

# The whole screen as a JPEG of modest size for the PDF.
shoot() {
    DISPLAY=$display import -window root "$work/shot.png"
    convert "$work/shot.png" -strip -quality 82 "$images/$1.jpg"
}

take_shots() {
    mkdir -p "$images"
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp > /dev/null 2>&1 &
    pids+=("$!")
    sleep 1
    DISPLAY=$display openbox > /dev/null 2>&1 &
    pids+=("$!")
    sleep 1

    # the start-up window over the main window
    start_program
    wait_windows 2
    dialog=$(DISPLAY=$display xdotool search --onlyvisible --pid "$program" --name '^Startup$' | tail -n 1) || true
    [ -n "$dialog" ] && DISPLAY=$display xdotool windowactivate "$dialog" 2>/dev/null || true
    sleep 1
    shoot startup
    stop_program

    # each sample map, opened as a map file is opened
    for pair in "window-overland:Overland - The Saltmere Isle.vltx" "window-dungeon:Dungeon - The Drowned Crypt.vltx" \
                "window-city:City - Harrowford.vltx"; do
        start_program "$root/resources/Sample Maps/${pair#*:}"
        wait_windows 1 6
        DISPLAY=$display xdotool key ctrl+0 2>/dev/null || true
        sleep 2
        shoot "${pair%%:*}"
        stop_program
    done
}

if [ "${SHOTS:-1}" != 0 ]; then
    [ -x "$app" ] || { echo "no program at $app: build it first" >&2; exit 1; }
    take_shots
fi

python3 "$root/scripts/make-help.py" "$work/HelpDocument.html"
mkdir -p "$root/resources/Documents"
weasyprint --base-url "$root/resources/Help/" "$work/HelpDocument.html" "$root/resources/Documents/HelpDocument.pdf"
ls -l "$root/resources/Documents/HelpDocument.pdf"
