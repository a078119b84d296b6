#!/bin/sh
# The game as a player runs it, measured from outside: a fresh installation and home
# folder, headless under SDL's dummy video driver. Prints, beside their goals, the
# processor time the game takes (% of one core, from /proc/<pid>/stat) while the first
# screen's two logos fade, on the first screen after them and on the hidden-object scene
# (debug/@start_level engine_study) at rest, and the time from start to the first frame
# beside a bare SDL window's first frame measured in the same run. With Xvfb and the
# window tool (CLOSE_WINDOW: --move, --click, --type), the same in a window on an X
# display of 1280 x 1024, as a player runs it, beside a bare SDL window that presents a
# still texture (the anchor): the first screen while its logos fade, the main menu in a
# window and in full screen (after a name typed for the first profile), the town of
# location_1 with its clouds drifting (Adventure and Casual clicked), and the
# hidden-object scene at rest and with the pointer moving over it. Times vary with the
# machine's load: this prints, it does not judge.
#
#   running_game_bench.sh GAME_FOLDER BARE_WINDOW_PROGRAM CLOSE_WINDOW|none
set -u
game_dir=$1
bare_window=$2
mover=${3:-none}

. "$(dirname "$0")/../../../tests/apps/verdane/scratch.sh"

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
ticks=$(getconf CLK_TCK)
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The processor time of process $1 so far, in clock ticks (user and system).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# Starts a fresh installation whose configuration adds $2 to the debug keys, in a window
# (full screen when $3 is 1); sets $install, $game_pid and $started (wall clock, ms) and
# waits for the first frame.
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
    printf '<?xml version="1.0" encoding="windows-1251"?>\n<root>\n  <options\n    full_screen="%s"/>\n</root>\n' \
        "${3:-0}" >"$user/config_user.cfg.xml"
    log=$work/home.$1/state/Koltrane93/Verdane2/verdane.log
    started=$(now_ms)
    (cd "$install" && XDG_DATA_HOME="$work/home.$1" XDG_STATE_HOME="$work/home.$1/state" XDG_RUNTIME_DIR="$work/run.$1" \
        exec ./verdane) \
        >"$work/out.$1" 2>&1 &
    game_pid=$!
    tries=0
    until grep -q "First frame presented" "$log" 2>/dev/null; do
        tries=$((tries + 1))
        if [ "$tries" -gt 1200 ] || ! kill -0 "$game_pid" 2>/dev/null; then
            echo "the game showed no frame ($1)"
            tail -n 20 "$work/out.$1"
            return 1
        fi
        sleep 0.05
    done
    first_frame=$(sed -n 's/.*First frame presented.*wall clock \([0-9]*\) ms.*/\1/p' "$log" | head -n 1)
}

# % of one core (in hundredths) process $1 took over the next $2 seconds.
cpu_share() {
    before=$(cpu_ticks "$1")
    sleep "$2"
    after=$(cpu_ticks "$1")
    echo $(((after - before) * 100 * 100 / ticks / $2))
}

# % of one core the game took over the next $1 seconds; printed with the goal $2 (%) and,
# once measured, the anchor's share.
anchor=
measure() {
    cpu_share "$game_pid" "$1" | awk -v goal="$2" -v what="$3" -v anchor="$anchor" \
        '{ printf "%-58s %6.1f%% of a core (goal < %d%%", what, $1 / 100, goal
           if (anchor != "") printf "; bare SDL window presenting a still texture %.1f%%", anchor / 100
           print ")" }'
}

. "$(dirname "$0")/../../../tests/apps/verdane/game_log.sh"

# The first start asks for a name: typed once the menu is up, then the menu greets the
# profile.
name_profile() {
    wait_log "Main menu: pushed" && sleep 2 && "$mover" --type "Verdane 2" Anna >/dev/null &&
        wait_log "Main menu: profile 0 is current"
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

# A window on an X display of 1280 x 1024, as a player runs the game.
if [ "$mover" != none ] && command -v Xvfb >/dev/null 2>&1; then
    . "$(dirname "$0")/../../../tests/apps/verdane/x_display.sh"
    start_xvfb
    # The anchor: a bare SDL window of the game's size presenting a still texture.
    "$bare_window" --still 12 >"$work/still" &
    anchor_pid=$!
    sleep 1
    anchor=$(cpu_share "$anchor_pid" 10)
    wait "$anchor_pid"
    echo "$anchor" | awk -v frames="$(cat "$work/still")" \
        '{ printf "%-58s %6.1f%% of a core (%d frames in 12 s)\n", "bare SDL window presenting a still texture", $1 / 100, frames }'
    # Adventure and Casual on a window of 1024 x 768.
    adventure_x=512 adventure_y=320
    casual_x=436 casual_y=464
    if start_game window ""; then
        measure 5 25 "first screen while its logos fade, in a window (5 s)"
        if name_profile; then
            sleep 3
            measure 10 3 "main menu in a window, at rest (10 s)"
            "$mover" --click "Verdane 2" $adventure_x $adventure_y
            wait_log "Game starter: SelectDifficultScreen pushed over" && sleep 1 &&
                "$mover" --click "Verdane 2" $casual_x $casual_y
            # The map and the town load, and the town fades in.
            if wait_log "Game starter: global map of adventure pushed" && wait_log "Loading screen: town_location_1 loaded"; then
                sleep 8
                measure 10 20 "town of location_1, clouds drifting, in a window (10 s)"
            else
                failed=1
            fi
        else
            failed=1
        fi
        stop_game
    else
        failed=1
    fi
    if start_game full "" 1; then
        if name_profile; then
            sleep 3
            measure 10 3 "main menu in full screen, at rest (10 s)"
        else
            failed=1
        fi
        stop_game
    else
        failed=1
    fi
    if start_game scene ' start_level="engine_study"'; then
        # In a window its start-up walks take longer than headless.
        sleep 30
        measure 10 3 "hidden-object scene at rest, in a window (10 s)"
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
