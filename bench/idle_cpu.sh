#!/bin/sh
# What an idle player costs: runs the player under Xvfb in a copy of the built game
# folder while nothing changes on screen, and prints the processor time it used (all its
# threads, user and system) as a share of one core.
#   bench/idle_cpu.sh [BUILD_DIR] [SECONDS] [config key=value ...]
# Extra arguments are written under [config] of the copied "config.cfg", for example
# use_d3d=true to measure the GPU presenter. IDLE_WARMUP (seconds, 2 by default) is how long
# the player runs before the measurement: a first start plays its opening for about 20 s,
# so IDLE_WARMUP=25 measures the title. IDLE_PAGE=1 then clicks the title's new game (with
# xdotool) and waits IDLE_PAGE_WAIT seconds (8 by default) for the first page to be typed and
# its voice to end, so that the measurement sees a page waiting for a click, its cursor
# animating.
set -eu
build=$(realpath "${1:-build}")
seconds=${2:-10}
[ $# -gt 2 ] && shift 2 || set --
warmup=${IDLE_WARMUP:-2}

[ -x "$build/bin/brovel" ] || { echo "idle_cpu: no player in $build/bin" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "idle_cpu: Xvfb is not installed (make deps)" >&2; exit 2; }
page=${IDLE_PAGE:-0}
[ "$page" = 0 ] || command -v xdotool >/dev/null || { echo "idle_cpu: xdotool is not installed (make deps)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/brovel-idle.XXXXXX")
xvfb=""
player=""
cleanup() {
    [ -n "$player" ] && kill "$player" 2>/dev/null && wait "$player" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# The game folder without the build system's files; the modules are the build's.
mkdir "$work/game" "$work/runtime"
chmod 700 "$work/runtime"
for entry in "$build/game"/*; do
    case "$(basename "$entry")" in CMakeFiles|cmake_install.cmake|module) ;; *) cp -r "$entry" "$work/game/" ;; esac
done
ln -s "$build/bin/module" "$work/game/module"
if [ $# -gt 0 ]; then
    printf '[config]\n' >>"$work/game/config.cfg"
    for setting in "$@"; do printf '%s\n' "$setting" >>"$work/game/config.cfg"; done
fi

# Xvfb tells the display number it took through a pipe (here a file it writes once).
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "idle_cpu: Xvfb did not start" >&2; exit 1; }

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

cd "$work/game"
export DISPLAY=":$(cat "$work/display")"
XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy \
    "$build/bin/brovel" >"$work/player.log" 2>&1 &
player=$!
sleep "$warmup"
kill -0 "$player" 2>/dev/null || { echo "idle_cpu: the player ended early:" >&2; cat "$work/player.log" >&2; exit 1; }
if [ "$page" != 0 ]; then
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$player" | head -n 1) || true
    [ -n "$window" ] || { echo "idle_cpu: the player's window was not found" >&2; exit 1; }
    xdotool mousemove --window "$window" 640 305 click 1
    sleep "${IDLE_PAGE_WAIT:-8}"
fi
before=$(ticks "$player")
sleep "$seconds"
after=$(ticks "$player")
hz=$(getconf CLK_TCK)
awk -v t="$((after - before))" -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "idle_cpu: %.1f%% of one core over %d s\n", 100 * t / hz / s, s }'
