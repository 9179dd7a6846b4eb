#!/usr/bin/env bash
# Runs the tests of a build folder with ctest, JOBS at a time, each test that starts the toolkit on
# an X display of its own: one Xvfb server per job, handed out through ctest's resource allocation
# (resource "displays", see RESOURCE_GROUPS in CMakeLists.txt and scripts/on-test-display.sh), and
# stopped when the run ends, however it ends. A failed test is run once more; the tests that passed
# only on that second run are named at the end.
#
#   scripts/run-tests.sh BUILD JOBS [ctest arguments, e.g. -R 'MapView.*']
set -uo pipefail

build=$(cd "${1:?usage: run-tests.sh BUILD JOBS [ctest arguments]}" && pwd) || exit 1
jobs=${2:?usage: run-tests.sh BUILD JOBS [ctest arguments]}
shift 2
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "run-tests.sh: JOBS must be a positive number" >&2; exit 2; }

for tool in Xvfb xauth ctest; do
    command -v "$tool" > /dev/null || { echo "run-tests.sh: $tool is missing (make deps)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vlt-test-displays-XXXXXX") || exit 1
servers=()
stop_servers() {
    local pid
    for pid in "${servers[@]}"; do kill "$pid" 2> /dev/null; done
    for pid in "${servers[@]}"; do wait "$pid" 2> /dev/null; done
    rm -rf "$work"
}
trap stop_servers EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# As xvfb-run does: a private authority file with one random cookie, so that only these tests reach
# the servers.
export XAUTHORITY=$work/Xauthority
: > "$XAUTHORITY"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')

# Display numbers from a range that xvfb-run -a (which counts up from 99) does not reach, starting
# at a random place so that runs in other checkouts seldom meet. Xvfb takes the lock file
# /tmp/.X<n>-lock itself and ends at once when the number is taken, so a clash costs one retry.
# The servers start side by side; one is ready once it holds the lock and its socket exists
# (a client that connects before it accepts waits in the socket's queue).
# On a machine where no X server has run yet, the servers started side by side race to make the
# sockets' folder and all but one fail: it is made first, as the X servers make it.
if [[ ! -d /tmp/.X11-unix ]]; then
    mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix || exit 1
fi

displays=()
starting=()
n=$((600 + RANDOM % 400))
tries=0
deadline=$((SECONDS + 120))
while ((${#displays[@]} < jobs)); do
    while ((${#displays[@]} + ${#starting[@]} < jobs)); do
        n=$((n >= 999 ? 600 : n + 1))
        if ((++tries > 400 || SECONDS > deadline)); then
            echo "run-tests.sh: cannot start $jobs Xvfb servers on displays 600-999" >&2
            exit 1
        fi
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        xauth -q -f "$XAUTHORITY" add ":$n" . "$cookie" || exit 1
        Xvfb ":$n" -screen 0 1920x1080x24 -noreset -nolisten tcp -auth "$XAUTHORITY" \
            > "$work/Xvfb-$n.log" 2>&1 &
        servers+=("$!")
        starting+=("$n:$!")
    done
    sleep 0.05
    still=()
    for s in "${starting[@]}"; do
        d=${s%:*} pid=${s#*:}
        if ! kill -0 "$pid" 2> /dev/null; then
            continue
        elif [[ -S /tmp/.X11-unix/X$d ]] && (($(cat "/tmp/.X$d-lock" 2> /dev/null || echo 0) == pid)); then
            displays+=("$d")
        elif ((SECONDS > deadline)); then
            echo "run-tests.sh: Xvfb :$d did not start:" >&2
            cat "$work/Xvfb-$d.log" >&2
            exit 1
        else
            still+=("$s")
        fi
    done
    starting=("${still[@]}")
done

displays_file=$work/resources.json
{
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": ['
    sep=
    for d in "${displays[@]}"; do printf '%s{"id": "%s", "slots": 1}' "$sep" "$d"; sep=', '; done
    printf ']}]}\n'
} > "$displays_file"
echo "tests: $jobs at a time, on X displays$(printf ' :%s' "${displays[@]}")"

# ctest lists each executable's tests at its start with this DISPLAY; each test then gets its own.
log=$build/Testing/Temporary/LastTest.log
rm -f "$log"
DISPLAY=":${displays[0]}" ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 900 \
    --repeat until-pass:2 --resource-spec-file "$displays_file" "$@"
rc=$?

# LastTest.log holds one block per run of a test, each headed "<i>/<n> Testing: <name>" and
# closed by "Test Passed." or "Test Failed.": a test run twice whose last run passed is flaky.
if [[ -f $log ]]; then
    flaky=$(awk '/^[0-9]+\/[0-9]+ Testing: / { name = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", name); runs[name]++ }
                 /^Test Passed\.$/ && runs[name] > 1 { print name }' "$log" | sort -u)
    if [[ -n $flaky ]]; then
        echo
        echo "Passed only when run again (flaky, $(wc -l <<< "$flaky")):"
        sed 's/^/    /' <<< "$flaky"
    fi
fi
exit $rc
