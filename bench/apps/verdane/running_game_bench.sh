#!/bin/sh
# The game as a player runs it, measured from outside: a fresh installation and home
# folder, headless under SDL's dummy video driver. Prints, beside their goals, the
# processor time the game takes (% of one core, from /proc/<pid>/stat) while the first
# screen's two logos fade, on the first screen after them and on the hidden-object scene
# (debug/@start_level engine_study) at rest, and the time from start to the first frame
# beside a bare SDL window's first frame measured in the same run. With Xvfb and the
# pointer mover (CLOSE_WINDOW --move), also the hidden-object scene in a window on an X
# display, at rest and with the pointer moving over it. Times vary with the machine's
# load: this prints, it does not judge.
#
#   running_game_bench.sh GAME_FOLDER BARE_WINDOW_PROGRAM CLOSE_WINDOW|none
set -u
game_dir=$1
bare_window=$2
mover=${3:-none}

work=$(mktemp -d)
game_pid=
xvfb_pid=
cleanup() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
ticks=$(getconf CLK_TCK)
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The processor time of process $1 so far, in clock ticks (user and system).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# Starts a fresh installation whose configuration adds $1 to the debug keys; sets
# $install, $game_pid and $started (wall clock, ms) and waits for the first frame.
start_game() {
    install=$work/install.$1
    mkdir -p "$install/config" "$work/home.$1" "$work/run.$1"
    cp "$game_dir/verdane" "$game_dir"/*.pak "$install/"
    [ -d "$game_dir/patches" ] && cp -r "$game_dir/patches" "$install/"
    printf '<?xml version="1.0" encoding="windows-1251"?>\n<root>\n  <debug\n    need_log="1"%s/>\n</root>\n' \
        "$2" >"$install/config/config.cfg.xml"
    # In a window where there is a display.
    user=$work/home.$1/Koltrane93/Verdane2/koltrane93/config
    mkdir -p "$user"
    printf '<?xml version="1.0" encoding="windows-1251"?>\n<root>\n  <options\n    full_screen="0"/>\n</root>\n' \
        >"$user/config_user.cfg.xml"
    started=$(now_ms)
    (cd "$install" && XDG_DATA_HOME="$work/home.$1" XDG_RUNTIME_DIR="$work/run.$1" exec ./verdane) \
        >"$work/out.$1" 2>&1 &
    game_pid=$!
    tries=0
    until grep -q "First frame presented" "$install/verdane.log" 2>/dev/null; do
        tries=$((tries + 1))
        if [ "$tries" -gt 1200 ] || ! kill -0 "$game_pid" 2>/dev/null; then
            echo "the game showed no frame ($1)"
            tail -n 20 "$work/out.$1"
            return 1
        fi
        sleep 0.05
    done
    first_frame=$(sed -n 's/.*First frame presented.*wall clock \([0-9]*\) ms.*/\1/p' "$install/verdane.log" | head -n 1)
}

# % of one core the game took over the next $1 seconds; printed with the goal $2 (%).
measure() {
    before=$(cpu_ticks "$game_pid")
    sleep "$1"
    after=$(cpu_ticks "$game_pid")
    echo $(((after - before) * 100 * 100 / ticks / $1)) | awk -v goal="$2" -v what="$3" \
        '{ printf "%-58s %6.1f%% of a core (goal < %d%%)\n", what, $1 / 100, goal }'
}

stop_game() {
    kill -TERM "$game_pid" 2>/dev/null
    tries=0
    while kill -0 "$game_pid" 2>/dev/null && [ "$tries" -lt 300 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
    kill -KILL "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_pid=
}

failed=0

# The bare window first, then the game, one after the other on the same machine.
bare_started=$(now_ms)
bare_shown=$("$bare_window") || bare_shown=
if start_game first ""; then
    game_first=$((first_frame - started))
    if [ -n "$bare_shown" ]; then
        bare_first=$((bare_shown - bare_started))
        echo "start to the first frame: game $game_first ms, bare SDL window $bare_first ms" |
            awk -v g="$game_first" -v b="$bare_first" \
                '{ printf "%s (%.2fx; goal < 150 ms and < 2x)\n", $0, (b > 0 ? g / b : 0) }'
    else
        echo "start to the first frame: game $game_first ms (no bare SDL window to measure beside it)"
    fi
    measure 5 25 "first screen while the two logos fade (5 s)"
    # The logos are gone some ten seconds after the first frame; what the first screen
    # loads in the background has settled some ten seconds later.
    sleep 15
    measure 10 5 "first screen after its logos, at rest (10 s)"
    stop_game
else
    failed=1
fi

if start_game study ' start_level="engine_study"'; then
    # Its start-up walks (the game menu and options opened and closed) and loading done.
    sleep 20
    measure 10 5 "hidden-object scene engine_study at rest (10 s)"
    stop_game
else
    failed=1
fi

# A window on an X display, the pointer still and then moving over it.
if [ "$mover" != none ] && command -v Xvfb >/dev/null 2>&1; then
    . "$(dirname "$0")/../../../tests/apps/verdane/x_display.sh"
    start_xvfb
    if start_game window ' start_level="engine_study"'; then
        sleep 20
        measure 10 5 "hidden-object scene at rest, in a window on Xvfb (10 s)"
        "$mover" --move "Verdane 2" 12 &
        mover_pid=$!
        sleep 1
        measure 10 15 "the same with the pointer moving over it (10 s)"
        wait "$mover_pid"
        stop_game
    else
        failed=1
    fi
    kill -TERM "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
fi
exit "$failed"
