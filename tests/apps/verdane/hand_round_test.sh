#!/bin/sh
# The README's road by a person's hand on a real X display: the built game from a copy of its
# folder in a fresh home, SDL's x11 driver on Xvfb, the pointer driven through XTest with a
# hand's timing (a move, a pause, the press, a tenth of a second, the release). It lingers as
# a person does (15 s in the town before its first click, some seconds on each other screen),
# waits on the log's screen lines, keeps a PNG of the display at every step in SHOTS and fails
# naming the step whose click changed nothing. MODE is "full" (full screen, the frame
# letterboxed on the display) or "window". Skipped only where Xvfb cannot start.
#
#   hand_round_test.sh GAME_FOLDER SHIPPED_CONFIG CLOSE_WINDOW SHOTS MODE WIDTHxHEIGHT
set -u
game_dir=$1
shipped_config=$2
close_window=$3
shots=$4
mode=$5
size=$6

. "$(dirname "$0")/scratch.sh"

command -v Xvfb >/dev/null 2>&1 || { echo "no Xvfb: skipped"; exit 0; }
for tool in xdotool import convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAILED: $tool is missing (scripts/install-deps.sh)"; exit 1; }
done
[ -x "$close_window" ] || { echo "FAILED: no window closer ($close_window)"; exit 1; }
. "$(dirname "$0")/x_display.sh"
start_xvfb "$size"
if [ -z "${DISPLAY#:}" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb cannot start: skipped"
    exit 0
fi
# SDL loads system libraries on a real display (D-Bus, X extensions) that keep buffers.
export LSAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
# One thread a picture: the looks at the field are small, and the machine is shared.
export MAGICK_THREAD_LIMIT=1
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" HOME="$work"
export XDG_STATE_HOME="$work/state"
logs=$XDG_STATE_HOME/Koltrane93/Verdane2
mkdir -p "$work/run" "$shots"
rm -f "$shots"/*.png
install=$work/game
cp -r "$game_dir" "$install"
cp "$shipped_config" "$install/config/config.cfg.xml"
rm -f "$logs"/*.log
log=$logs/verdane.log
if [ "$mode" = window ]; then
    conf=$XDG_DATA_HOME/Koltrane93/Verdane2/koltrane93/config
    mkdir -p "$conf"
    printf '<?xml version="1.0" encoding="windows-1251"?>\n<root>\n  <options full_screen="0"/>\n</root>\n' \
        >"$conf/config_user.cfg.xml"
fi
display_w=${size%x*}
display_h=${size#*x}
step=0

fail() {
    echo "FAILED: step $step ($1): $2"
    shoot "failed"
    tail -n 30 "$log" 2>/dev/null
    exit 1
}

# A PNG of the whole display for the step.
shoot() {
    import -display "$DISPLAY" -window root "$shots/$(printf '%02d' "$step")_$(echo "$1" | tr -c 'A-Za-z0-9\n' _).png" 2>/dev/null
}

# The frame's point (X, Y) on the display: in a window at the window's place, in full screen
# where the letterbox puts it.
to_display() {
    if [ "$mode" = full ]; then
        awk -v x="$1" -v y="$2" -v w="$display_w" -v h="$display_h" 'BEGIN {
            s = w / 1024; if (h / 768 < s) s = h / 768
            printf "%d %d\n", (w - int(1024 * s)) / 2 + x * s, (h - int(768 * s)) / 2 + y * s }'
    else
        wid=$(xdotool search --name 'Verdane 2' 2>/dev/null | head -n 1)
        xdotool getwindowgeometry "$wid" |
            sed -n "s/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p" | awk -v x="$1" -v y="$2" '{ print $1 + x, $2 + y }'
    fi
}

# A click by a person's hand at the frame's point.
click() {
    set -- $(to_display "$1" "$2")
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
}

# The log's lines so far, to wait for what comes after them.
mark() { seen=$(wc -l <"$log" 2>/dev/null || echo 0); }

# Waits up to SECONDS (default 30) for a line after the mark holding TEXT (fixed text).
waits_for() {
    tries=0
    limit=$((${2:-30} * 10))
    until tail -n +"$((seen + 1))" "$log" 2>/dev/null | grep -q -F -- "$1"; do
        tries=$((tries + 1))
        [ "$tries" -gt "$limit" ] && return 1
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.1
    done
}

# One step of the road: lingers SECONDS, clicks the frame's (X, Y) and waits for the screen.
click_step() {
    name=$1 linger=$2 x=$3 y=$4 expect=$5
    step=$((step + 1))
    sleep "$linger"
    mark
    click "$x" "$y"
    waits_for "$expect" || fail "$name" "the click at ($x, $y) changed nothing; no \"$expect\""
    sleep 1
    shoot "$name"
}

on_top() { echo "Screens: $1 on top"; }

# A step a person tries again until it takes: ACTION every few seconds, for at most SECONDS,
# until the log has TEXT.
tries_until() {
    name=$1 limit=$2 expect=$3 action=$4
    step=$((step + 1))
    mark
    spent=0
    until tail -n +"$((seen + 1))" "$log" | grep -q -F -- "$expect"; do
        [ "$spent" -ge "$limit" ] && fail "$name" "no \"$expect\" after $limit s of clicks"
        "$action"
        sleep 2
        spent=$((spent + 3))
    done
    sleep 1
    shoot "$name"
}

# The frame's scale on the display: 1 in a window, the letterbox's in full screen.
frame_scale() {
    if [ "$mode" = full ]; then
        awk -v w="$display_w" -v h="$display_h" 'BEGIN { s = w / 1024; if (h / 768 < s) s = h / 768; print s }'
    else
        echo 1
    fi
}

# The bugs on the field now, one "X Y" a line in display points: a quick look at the field
# (the frame's rows 180 to 720, under the top panels and over the bottom ones, every second
# pixel), where each patch of a bug's body colour (beetle, snail, wasp) of a bug's size is
# one bug.
bugs_on_display() {
    import -display "$DISPLAY" -window root -crop "$field_crop" miff:- 2>/dev/null |
        convert miff:- +repage -sample 50% \
            -fill '#6D4C41' -opaque '#9E9D24' -opaque '#FDD835' -fill black +opaque '#6D4C41' \
            -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
        awk -v s="$scale" -v ox="$field_x" -v oy="$field_y" '
            NR > 1 && $5 != "srgb(0,0,0)" {
                split($2, box, "[x+]"); split($3, c, ",")
                if ($4 >= 40 * s * s && $4 <= 300 * s * s && box[1] >= 5 * s && box[2] >= 5 * s &&
                    box[1] <= 30 * s && box[2] <= 30 * s)
                    printf "%d %d\n", ox + 2 * c[1], oy + 2 * c[2] }'
}

# Where to click a bug (in $at), as a person's eye follows it: a bug that sat still since
# the last look, or one by the seedling (come to eat it), where it is ($sitting 1), else
# the point ahead of one on its way from where the last look saw it. Empty when no bug is
# in sight.
bug_to_click() {
    at= sitting=0
    [ -f "$work/look.now" ] && mv "$work/look.now" "$work/look.before"
    t_before=${t_now:-0}
    t_now=$(date +%s.%N)
    bugs_on_display >"$work/look.now"
    t_after=$(date +%s.%N)
    [ -s "$work/look.now" ] || return 0
    [ -f "$work/look.before" ] || : >"$work/look.before"
    at=$(awk -v t1="$t_before" -v t2="$t_now" -v t3="$t_after" -v s="$scale" -v lead=0.2 \
             -v px="$seedling_x" -v py="$seedling_y" '
        FILENAME == ARGV[1] { n++; x[n] = $1; y[n] = $2; next }
        { best = -1
          for (i = 1; i <= n; i++) { d = (x[i] - $1) ^ 2 + (y[i] - $2) ^ 2; if (best < 0 || d < best) { best = d; bx = x[i]; by = y[i] } }
          if ((best >= 0 && best <= (4 * s) ^ 2) || ($1 - px) ^ 2 + ($2 - py) ^ 2 <= (90 * s) ^ 2) { still = $1 " " $2; exit }
          if (moving == "") {
              # Barely moved (turning, or stopping at a plant): where it is; else ahead on
              # its way, at most as far as it went since the last look.
              if (best < 0 || best <= (12 * s) ^ 2 || best > (150 * s) ^ 2 || t2 - t1 <= 0 || t2 - t1 > 5) moving = $1 " " $2
              else { k = (t3 - t2 + lead) / (t2 - t1); if (k > 1) k = 1
                     moving = sprintf("%d %d", $1 + ($1 - bx) * k, $2 + ($2 - by) * k) } } }
        END { if (still != "") print still, 1; else if (moving != "") print moving, 0 }' "$work/look.before" "$work/look.now")
    [ -n "$at" ] || return 0
    sitting=${at##* }
    at=${at% *}
}

# Where a bug kind's first tip shows its Got it (in $at, display points), found by the
# button's wood; empty when it is not in sight.
tip_button() {
    at=$(import -display "$DISPLAY" -window root miff:- 2>/dev/null |
        convert miff:- +repage -fuzz 4% -fill '#00FF00' -opaque '#B07A40' -fuzz 0 -fill black +opaque '#00FF00' \
            -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
        awk -v s="$scale" '
            NR > 1 && $5 == "srgb(0,255,0)" && $4 >= 800 * s * s && $4 > best { best = $4; split($3, c, ","); at = int(c[1]) " " int(c[2]) }
            END { print at }')
}

# A click by a person's hand at a display point (one call of the tool: the day is quick).
click_on_display() { xdotool mousemove "$1" "$2" sleep 0.1 mousedown 1 sleep 0.1 mouseup 1; }

# What the log tells of the day so far, read in one pass: the bug hits, the plants watered,
# the plants turned thirsty and the last one's point, and whether the day has ended.
read_day() {
    set -- $(tail -n +"$((day_mark + 1))" "$log" | awk -v ended="$(on_top continue_day_screen)" -v tutorial="$(on_top tutorial_screen)" '
        /^Farm: a bug hit/ { hits++ }
        /^Farm: the plant at .*\) was watered$/ { watered++ }
        /^Farm: the plant at .*\) wants water$/ { thirsty++; gsub(/[(),]/, " "); x = $5; y = $6 }
        index($0, ended) == 1 { over = 1 }
        /^Screens: .* on top$/ { tip = index($0, tutorial) == 1 }
        END { print hits + 0, watered + 0, thirsty + 0, x + 0, y + 0, over + 0, tip + 0 }')
    day_hits=$1 day_watered=$2 day_thirsty=$3 thirsty_x=$4 thirsty_y=$5 day_over=$6 day_tip=$7
}

# A quest dialog on the way is read on by clicks until SCREEN is on top.
read_on() {
    step=$((step + 1))
    tries=0
    until tail -n +"$((seen + 1))" "$log" | grep -q -F "$(on_top "$2")"; do
        tries=$((tries + 1))
        [ "$tries" -gt 15 ] && fail "$1" "clicks do not read it on to $2"
        sleep 2
        click 512 450
    done
    sleep 1
    shoot "$1"
}

start_game() {
    (cd "$install" && exec ./verdane) >"$work/out.$1" 2>&1 &
    game_pid=$!
}

# Waits for the game to end, at most a minute.
wait_game() {
    tries=0
    while kill -0 "$game_pid" 2>/dev/null && [ "$tries" -lt 600 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "$1" "the game still runs a minute later"
    wait "$game_pid"
    code=$?
    game_pid=
    [ "$code" -eq 0 ] || fail "$1" "the game ended with code $code"
}

seen=0
start_game first
step=1
waits_for "$(on_top new_user_screen)" 60 || fail "first start" "the name is never asked for"
sleep 2
shoot "name_asked"
step=2
mark
xdotool type --delay 80 Anna
xdotool key Return
waits_for "Main menu: profile 0 is current" || fail "name" "the typed name made no profile"
waits_for "$(on_top main_menu_screen)" || fail "name" "no main menu after the name"
sleep 1
shoot "main_menu"
click_step "Adventure" 3 511 320 "$(on_top select_difficult_screen)"
click_step "Casual" 3 435 464 "$(on_top town_screen)"
click_step "Farm shop" 15 940 732 "$(on_top shop_screen_farm)"
click_step "an empty ridge" 3 168 268 "$(on_top vegetaion_buy_screen)"
click_step "Buy" 3 542 594 "$(on_top dialog_quest_screen)"
# The baker's greeting is read on by clicks until the shop is back.
read_on "the baker's greeting" shop_screen_farm
# The start-day button leads through the town, where the baker may speak first, to the
# day's first tutorial step over the field.
step=$((step + 1))
sleep 10
mark
click 940 732
waits_for "$(on_top town_screen)" || fail "Start the day" "the click at (940, 732) changed nothing"
read_on "the town's talk" tutorial_screen
# The day's clock runs from here: the field is looked at at once.
step=$((step + 1))
sleep 3
mark
click 300 444
waits_for "$(on_top game_screen)" || fail "the tutorial's Got it" "the click at (300, 444) changed nothing"
shoot "the tutorial's Got it"
# The day as a person tends it: the bugs that come for the seedling are clicked (one that
# sits eating it is easy to hit; one that crawls is clicked where it is going), and once the
# seedling is thirsty (its water bar shows; the log names it) it is clicked, which pours
# from the tank, until the day's time runs out. No bug hit, or the seedling never watered,
# fails the step.
step=$((step + 1))
water_step=$step
bug_step=$((step + 1))
step=$((step + 2))
mark
day_mark=$seen
scale=$(frame_scale)
set -- $(to_display 0 180)
field_x=$1 field_y=$2
set -- $(to_display 1024 720)
field_crop="$(($1 - field_x))x$(($2 - field_y))+$field_x+$field_y"
# The seedling stands on the ridge clicked in the farm shop.
set -- $(to_display 168 268)
seedling_x=$1 seedling_y=$2
rm -f "$work/look.now" "$work/look.before" "$shots/the_day.txt"
t_now=
started=$(date +%s)
hits=0
watered=0
read_day
while [ "$day_over" -eq 0 ]; do
    [ $(($(date +%s) - started)) -ge 180 ] && fail "the day to its end" "no continue-day panel"
    kill -0 "$game_pid" 2>/dev/null ||
        fail "the day" "the game ended$(kill -0 "$xvfb_pid" 2>/dev/null || echo ', and the display with it')"
    if [ "$hits" -eq 0 ] && [ "$day_hits" -gt 0 ]; then
        hits=$day_hits
        echo "a bug was hit $(($(date +%s) - started)) s into the day"
        (step=$bug_step; shoot "a bug clicked")
    fi
    if [ "$day_watered" -gt "$watered" ]; then
        [ "$watered" -eq 0 ] && (step=$water_step; shoot "a plant watered")
        watered=$day_watered
        echo "the seedling was watered $(($(date +%s) - started)) s into the day"
    fi
    if [ "$day_tip" -eq 1 ]; then
        # A new bug kind's tip holds the day: read, then its Got it.
        sleep 2
        tip_button
        if [ -n "$at" ]; then
            echo "a tip was read $(($(date +%s) - started)) s into the day"
            click_on_display $at
            sleep 1
        fi
    elif [ "$day_thirsty" -gt "$watered" ]; then
        click "$thirsty_x" "$thirsty_y"
        sleep 0.2
    else
        bug_to_click
        echo "$(($(date +%s) - started)) s: bugs at $(tr '\n' ' ' <"$work/look.now" 2>/dev/null)-> ${at:-none}${at:+ (sitting $sitting)}" >>"$shots/the_day.txt"
        if [ -n "$at" ]; then
            click_on_display $at
            # A beetle takes two blows: one that sits is struck again at once.
            [ "$sitting" -eq 1 ] && click_on_display $at
        else
            sleep 0.2
        fi
    fi
    read_day
done
if [ "$day_hits" -eq 0 ]; then
    step=$bug_step
    fail "a bug clicked" "no click hit a bug during the day"
fi
if [ "$day_watered" -eq 0 ]; then
    step=$water_step
    [ "$day_thirsty" -eq 0 ] &&
        fail "a plant watered" "no plant turned thirsty during the day (a bug may have eaten the seedling first)"
    fail "a plant watered" "clicks on the thirsty seedling at ($thirsty_x, $thirsty_y) never watered it"
fi
sleep 3
shoot "the_day_ended"
# Back in the town, which sends the player on to the farm shop when nothing is stored.
click_step "the day's end" 2 512 384 "$(on_top shop_screen_farm)"
# Escape in the farm shop leaves it for the town, as its "To the town" button does.
step=$((step + 1))
sleep 3
mark
xdotool key Escape
waits_for "$(on_top town_screen)" || fail "Escape in the farm shop" "the town does not come back"
sleep 1
shoot "back_in_the_town"
# Escape in the town opens the game menu; its Save, the first slot, and Enter on the saved
# message.
step=$((step + 1))
sleep 3
mark
xdotool key Escape
waits_for "$(on_top game_menu_screen)" || fail "Escape" "no game menu"
sleep 1
shoot "game_menu"
click_step "Save" 2 511 264 "$(on_top save_game_screen)"
click_step "the first slot" 2 461 204 "Game session: saved message shown"
step=$((step + 1))
mark
xdotool key Return
waits_for "Screens: " || fail "the saved message" "Enter did not close it"
sleep 1
shoot "saved"
# The window closed by its close button, as a person leaves: the game saves and ends.
step=$((step + 1))
"$close_window" "Verdane 2" 60 || fail "window closed" "the window does not close"
wait_game "window closed"

rm -f "$log"
seen=0
start_game second
step=$((step + 1))
waits_for "$(on_top main_menu_screen)" 60 || fail "second start" "no main menu"
sleep 2
shoot "second_start"
click_step "Adventure again" 3 511 320 "$(on_top new_or_continue_game_screen)"
# Continue brings the saved game back where it was saved: in the town.
click_step "Continue" 3 512 404 "$(on_top town_screen)"
echo "the road passed in $mode mode on $size; PNGs in $shots"
