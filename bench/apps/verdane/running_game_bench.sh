#!/bin/sh
# The game as a player runs it, measured from outside: a fresh installation and home
# folder, headless under SDL's dummy video driver. Prints, beside their goals, the
# processor time the game takes (% of one core, from /proc/<pid>/stat) while the first
# screen's two logos fade, on the first screen after them and on the hidden-object scene
# (debug/@start_level engine_study) at rest, and the time from start to the first frame
# beside a bare SDL window's first frame, the medians of starts of each in turn
# (RUNNING_GAME_STARTS, 15 by default). With Xvfb and the window tool (CLOSE_WINDOW:
# --move, --click, --type), the same on an X display as a player runs it, beside a bare SDL
# window that presents a still texture (the anchor): the first screen while its logos fade,
# the hidden-object scene at rest and with the pointer moving over it, and the last run's
# crash report offered at rest, in a window on a display of 1280 x 1024; and the road of a
# first game in a window there and in full screen on displays of 1920 x 1080, 1280 x 1024
# and 1366 x 768: the start to the first frame (the median of RUNNING_GAME_ROAD_STARTS
# starts, 5 by default) and the first screen while its logos fade,
# the main menu at rest (after a name typed for the first profile) and the time from a press
# of its Adventure button to the first frame that shows it, the town of location_1
# with its clouds drifting (Adventure and Casual clicked), the farm shop at rest, the first
# farm day (a seedling bought, the day started) and that day paused by the space bar.
# RUNNING_GAME_ROADS lists the walks as SIZE:window or SIZE:full (the window's walk first,
# for the full-screen rows to be printed beside it). Each full-screen row is printed beside the
# window's same row and the anchor, as ratios. Times vary with the machine's load: this
# prints, it does not judge.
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
    web=
    [ "${4:-}" = crash ] && web='  <web crash_submit_host="127.0.0.1:9"/>\n'
    printf '<?xml version="1.0" encoding="windows-1251"?>\n<root>\n  <debug\n    need_log="1"%s/>\n'"$web"'</root>\n' \
        "$2" >"$install/config/config.cfg.xml"
    # In a window where there is a display.
    user=$work/home.$1/Koltrane93/Verdane2/koltrane93/config
    mkdir -p "$user"
    # A report left by a crashed run, offered for sending at the start.
    [ "${4:-}" = crash ] && printf 'Logical Address: 0x0001\n' >"$work/home.$1/Koltrane93/Verdane2/koltrane93/crash.txt"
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
# once measured, the anchor's share, and with the share $4 the same screen took in a
# window; the share (in hundredths) is kept in $share.
anchor=
share=0
measure() {
    share=$(cpu_share "$game_pid" "$1")
    echo "$share" | awk -v goal="$2" -v what="$3" -v anchor="$anchor" -v window="${4:-}" \
        '{ printf "%-58s %6.1f%% of a core (goal < %d%%", what, $1 / 100, goal
           if (window != "") printf "; %.2fx in a window, %.1f%%", (window > 0 ? $1 / window : 0), window / 100
           if (anchor != "") printf "; %.2fx the bare SDL window presenting a still texture, %.1f%%",
                                    (anchor > 0 ? $1 / anchor : 0), anchor / 100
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

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print 0; else if (NR % 2) print v[(NR + 1) / 2]; else print int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# The bare window, then the game, in turn RUNNING_GAME_STARTS times (15 by default) on the
# same machine: their medians and ranges side by side. The last start goes on to be measured.
starts=${RUNNING_GAME_STARTS:-15}
: >"$work/bare_starts"
: >"$work/game_starts"
started_ok=1
i=1
while [ "$i" -le "$starts" ]; do
    bare_started=$(now_ms)
    bare_shown=$("$bare_window") && echo $((bare_shown - bare_started)) >>"$work/bare_starts"
    if ! start_game "first.$i" ""; then
        started_ok=0
        break
    fi
    echo $((first_frame - started)) >>"$work/game_starts"
    [ "$i" -lt "$starts" ] && stop_game
    i=$((i + 1))
done
if [ "$started_ok" = 1 ]; then
    game_first=$(median <"$work/game_starts")
    bare_first=$(median <"$work/bare_starts")
    range() { sort -n "$1" | awk 'NR == 1 { low = $1 } { high = $1 } END { printf "%d-%d", low, high }'; }
    echo "start to the first frame, headless, median of $starts interleaved starts: game $game_first ms ($(range "$work/game_starts")), bare SDL window $bare_first ms ($(range "$work/bare_starts"))" |
        awk -v g="$game_first" -v b="$bare_first" \
            '{ printf "%s (%.2fx; goal < 3x)\n", $0, (b > 0 ? g / b : 0) }'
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

# The first game's road on an X display of size $1 (WIDTHxHEIGHT), in a window ($2 "window")
# or in full screen ("full"): the main menu at rest, the town, the farm shop at rest and the
# first farm day, each measured for 10 s. The window's shares are kept (menu_w, town_w,
# shop_w, day_w) for the full-screen rows to be printed beside.
road() {
    size=$1 mode=$2
    start_xvfb "$size"
    display_w=${size%x*} display_h=${size#*x}
    where="in a window"
    full=0
    [ "$mode" = full ] && where="full screen $size" full=1
    # The start to the first frame: the median of RUNNING_GAME_ROAD_STARTS starts (5 by
    # default), the last of which walks the road.
    : >"$work/road_starts"
    j=1
    while :; do
        if ! start_game "road.$mode.$size.$j" "" "$full"; then
            failed=1
            kill -TERM "$xvfb_pid" 2>/dev/null
            wait "$xvfb_pid" 2>/dev/null
            return
        fi
        echo $((first_frame - started)) >>"$work/road_starts"
        [ "$j" -ge "${RUNNING_GAME_ROAD_STARTS:-5}" ] && break
        stop_game
        j=$((j + 1))
    done
    road_first=$(median <"$work/road_starts")
    road_range=$(sort -n "$work/road_starts" | awk 'NR == 1 { low = $1 } { high = $1 } END { printf "%d-%d", low, high }')
    if [ "$mode" = window ]; then
        first_w=$road_first
        echo "start to the first frame, $where: $road_first ms ($road_range)" |
            awk '{ printf "%-58s (goal < 100 ms in full screen)\n", $0 }'
    else
        echo "start to the first frame, $where: $road_first ms ($road_range)" |
            awk -v w="${first_w:-0}" '{ printf "%-58s (goal < 100 ms; in a window %d ms)\n", $0, w }'
    fi
    # The first screen's logos fade in over its first seconds: the whole frame changes.
    measure 5 25 "first screen while its logos fade, $where (5 s)" ${logos_w:+"$logos_w"}
    [ "$mode" = window ] && logos_w=$share
    if name_profile; then
        sleep 3
        measure 10 3 "main menu at rest, $where (10 s)" ${menu_w:+"$menu_w"}
        [ "$mode" = window ] && menu_w=$share
        press_to_frame "$where"
        road_walk "$where" "$mode" || failed=1
    else
        failed=1
    fi
    stop_game
    kill -TERM "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
}

# The frame's point ($1, $2) in the game's window: in full screen where the letterboxed frame
# lies on the display.
window_point() {
    if [ "$full" = 1 ]; then
        awk -v x="$1" -v y="$2" -v w="$display_w" -v h="$display_h" 'BEGIN {
            s = w / 1024; if (h / 768 < s) s = h / 768
            printf "%d %d\n", (w - int(1024 * s)) / 2 + x * s, (h - int(768 * s)) / 2 + y * s }'
    else
        echo "$1 $2"
    fi
}
frame_click() {
    set -- $(window_point "$1" "$2")
    "$mover" --click "Verdane 2" "$1" "$2" >/dev/null
}

# Ten presses of the main menu's Adventure button, each on the still menu (released away from
# the button, so that nothing opens): from each press to the first frame that shows it
# changed (the game logs its wall clock), the median and the longest, beside the refresh of
# the display (60 Hz).
press_to_frame() {
    mark
    "$mover" --press "Verdane 2" $(window_point 512 320) 10 >"$work/presses" || return 1
    sleep 1
    tail -n +"$((seen + 1))" "$log" |
        sed -n 's/.*Frame changed after a press.*wall clock \([0-9]*\) ms.*/\1/p' >"$work/frames"
    awk -v what="press on the still main menu to its first changed frame, $1" '
        NR == FNR { press[++n] = $1; next }
        { frame[++m] = $1 }
        END {
            for (i = 1; i <= n; ++i) {
                late[i] = -1
                for (j = 1; j <= m; ++j)
                    if (frame[j] >= press[i] && (i == n || frame[j] < press[i + 1])) { late[i] = frame[j] - press[i]; break }
            }
            shown = 0
            for (i = 1; i <= n; ++i) if (late[i] >= 0) kept[++shown] = late[i]
            if (shown == 0) { printf "%-58s no changed frame after %d presses\n", what, n; exit }
            for (i = 1; i <= shown; ++i) for (j = i + 1; j <= shown; ++j) if (kept[j] < kept[i]) { t = kept[i]; kept[i] = kept[j]; kept[j] = t }
            median = kept[int((shown + 1) / 2)]
            printf "%-58s %6d ms median, %d ms longest over %d of %d presses (goal <= one refresh, 16.7 ms; %.2fx)\n",
                   what, median, kept[shown], shown, n, median / 16.7
        }' "$work/presses" "$work/frames"
}

# The log's lines so far, and a wait of up to $2 s (default 30) for a line after them.
mark() { seen=$(wc -l <"$log" 2>/dev/null || echo 0); }
waits_for() {
    tries=0
    until tail -n +"$((seen + 1))" "$log" 2>/dev/null | grep -q -F -- "$1"; do
        tries=$((tries + 1))
        if [ "$tries" -gt $((${2:-30} * 10)) ] || ! kill -0 "$game_pid" 2>/dev/null; then
            echo "no log line \"$1\" ($where)"
            return 1
        fi
        sleep 0.1
    done
}
on_top() { echo "Screens: $1 on top"; }
# Clicks the frame's ($2, $3) after $1 s and waits for the screen $4.
click_to() { sleep "$1" && mark && frame_click "$2" "$3" && waits_for "$(on_top "$4")"; }
# Clicks to read a dialog on until the screen $1 is on top.
read_on() {
    tries=0
    until tail -n +"$((seen + 1))" "$log" | grep -q -F -- "$(on_top "$1")"; do
        tries=$((tries + 1))
        [ "$tries" -gt 15 ] && { echo "no $1 ($where)"; return 1; }
        sleep 2
        frame_click 512 450
    done
}

road_walk() {
    # Adventure, Casual: the map and the town load, and the town fades in.
    click_to 0 512 320 select_difficult_screen && click_to 1 436 464 town_screen || return 1
    sleep 8
    measure 10 20 "town of location_1, clouds drifting, $1 (10 s)" ${town_w:+"$town_w"}
    [ "$2" = window ] && town_w=$share
    click_to 2 940 732 shop_screen_farm || return 1
    sleep 5
    measure 10 3 "farm shop at rest, $1 (10 s)" ${shop_w:+"$shop_w"}
    [ "$2" = window ] && shop_w=$share
    # A seedling bought for an empty ridge, the baker's greeting read on, the day started
    # through the town's talk and the tutorial's Got it.
    click_to 1 168 268 vegetaion_buy_screen && click_to 2 542 594 dialog_quest_screen &&
        read_on shop_screen_farm || return 1
    sleep 10
    mark
    frame_click 940 732
    waits_for "$(on_top town_screen)" && read_on tutorial_screen && click_to 3 300 444 game_screen || return 1
    sleep 2
    measure 10 20 "first farm day, $1 (10 s)" ${day_w:+"$day_w"}
    [ "$2" = window ] && day_w=$share
    # The space bar pauses the day: the greyed field under the pause box at rest.
    mark
    "$mover" --type "Verdane 2" " " >/dev/null && waits_for "$(on_top pause_screen)" || return 1
    sleep 3
    measure 10 3 "first farm day paused, $1 (10 s)" ${pause_w:+"$pause_w"}
    [ "$2" = window ] && pause_w=$share
    return 0
}

# On X displays, as a player runs the game.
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
    if start_game window ""; then
        measure 5 25 "first screen while its logos fade, in a window (5 s)"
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
    # The last run's crash report offered for sending, over the first screen: at rest once
    # its logos are gone.
    if start_game crash "" 0 crash; then
        sleep 20
        measure 10 3 "the crash report's offer at rest, in a window (10 s)"
        stop_game
    else
        failed=1
    fi
    kill -TERM "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    for walk in ${RUNNING_GAME_ROADS:-1280x1024:window 1920x1080:full 1280x1024:full 1366x768:full}; do
        road "${walk%:*}" "${walk#*:}"
    done
fi
exit "$failed"
