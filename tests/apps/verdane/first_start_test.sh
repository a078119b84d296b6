#!/bin/sh
# The game as a player meets it, from the outside: a fresh installation (the program,
# its paks and its shipped configuration) and a fresh home folder; the first start, a
# second start, settings edited between starts, a broken settings file, a second
# instance while the game runs, the developer keys, a close by signal and by the window's
# close button (under Xvfb, when present) and a refused command line.
#
#   first_start_test.sh GAME_FOLDER SHIPPED_CONFIG CLOSE_WINDOW EXPECTED_FOLDER INSTALLED_CONFIG
#
# INSTALLED_CONFIG is the whole table of keys that an installation ships: the first start
# writes it exactly, so that an installed game never has a key to add beside itself.
set -u
game_dir=$1
shipped_config=$2
close_window=$3
expected=$4
installed_config=$5

. "$(dirname "$0")/scratch.sh"

. "$(dirname "$0")/checks.sh"
fresh_install
cp "$shipped_config" "$install/config/config.cfg.xml"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
app_file=$install/config/config.cfg.xml
user_file=$XDG_DATA_HOME/Koltrane93/Verdane2/koltrane93/config/config_user.cfg.xml

# Starts the game in the background (output in $work/out) and waits until it runs its
# main loop: its device is made (d3d.log) or, without logs, a few seconds have passed.
runs=0
start_game() {
    runs=$((runs + 1))
    out=$work/out.$runs
    rm -f "$logs/d3d.log"
    (cd "$install" && exec ./verdane) >"$out" 2>&1 &
    game_pid=$!
    tries=0
    until grep -q "Verdane 2 version" "$out" 2>/dev/null; do
        tries=$((tries + 1))
        if [ "$tries" -gt 600 ] || ! kill -0 "$game_pid" 2>/dev/null; then
            echo "run $runs printed no version line"
            cat "$out"
            return 1
        fi
        sleep 0.1
    done
    tries=0
    until grep -q "end Device::create()" "$logs/d3d.log" 2>/dev/null || [ "$tries" -gt 600 ]; do
        tries=$((tries + 1))
        if [ "$need_log" = 0 ] && [ "$tries" -gt 50 ]; then break; fi
        sleep 0.1
    done
    sleep 1
}
need_log=1

# Waits for the game to end, at most two minutes; its exit code in $code (137 when it
# had to be killed).
wait_game() {
    tries=0
    while kill -0 "$game_pid" 2>/dev/null && [ "$tries" -lt 1200 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
    if kill -0 "$game_pid" 2>/dev/null; then
        echo "run $runs did not end; killed"
        kill -KILL "$game_pid"
    fi
    wait "$game_pid"
    code=$?
    game_pid=
}

stop_by_signal() {
    kill -TERM "$game_pid"
    wait_game
    [ "$code" -eq 0 ] || { echo "exit code $code after a close by signal"; cat "$out"; }
}

# An entry that starts in the middle of a line runs on from the entry before it.
logs_well_formed() {
    ! grep -q '.\[[A-Za-z_.]*\] ' "$logs/verdane.log" && ! grep -q '..*--- \(begin\|end\) ' "$logs/d3d.log"
}

# Waits until the log holds a line matching each pattern given, at most a minute each: a
# busy machine may take longer than the second start_game gives to reach the menu.
wait_log() {
    for pattern in "$@"; do
        tries=0
        until contains "$logs/verdane.log" "$pattern" || [ "$tries" -gt 600 ]; do
            tries=$((tries + 1))
            sleep 0.1
        done
    done
}

# First start: every key of the table with its default, the user's options, the leak
# report and logs whose entries each start a line.
# The resource thread loads the loading animation in its own time after the menu is
# pushed (the log lists it at the exit): the first start looks at the menu a moment.
start_game && wait_log "^Main menu: pushed" && sleep 3 && stop_by_signal
check "first start ends cleanly" [ "$code" -eq 0 ]
# The build's copy switches the debug log on; the installed table keeps it off.
sed 's/need_log="0"/need_log="1"/' "$installed_config" >"$work/installed_with_log"
check "first start writes every key of the table" same "$app_file" "$work/installed_with_log"
check "first start writes the user's options" same "$user_file" "$expected/config_user.cfg.xml"
check "leak report" contains "$logs/mem_leaks.txt" "^Total Unfreed: 0 bytes (0KB)$"
check "publisher file" contains "$install/publisher/app.xml" "koltrane93"
check "log entries start their lines" logs_well_formed
check "the first start runs full screen" contains "$logs/d3d.log" "running in fullscreen mode"
check "a plain start plays no sample by itself" lacks "$logs/verdane.log" \
    "\(Engine scenario\|Find task sample\|Dialog sample\|Inventory sample\|Garden views\|Mini game sample\|Hidden-object game\|Task pieces sample\|Scene scripts\|Dock panel\|Menu walk\): "
check "a plain start reaches the main menu" contains "$logs/verdane.log" "^Main menu: pushed"
check "the property files follow the locations, then bugs to how_to_play" contains "$logs/verdane.log" \
    "^Property files: hidden_items_location_1 quests_location_1 location_1 ambients_town_location_1 ambients_farm_location_1 town_decoration_location_1 bugs ambients_global_map tutorial transformation_recipe transformation_slots mini_games global_map common_scene global_shop trophy how_to_play$"
check "the normal cursor loads its picture with its animation; the other kinds load at their first use" \
    contains "$logs/verdane.log" "^Cursors: custom on, 1 loaded, 1 animated, 1 pictures"
check "the loading animation loads" contains "$logs/verdane.log" "a3d::animation: data/load_a3d/load_0.a3d"
check "the default font is found" lacks "$logs/verdane.log" 'no "default" font'
check "the window has its icon" contains "$logs/verdane.log" "^Window icon: data/icon/102.png 64x64"
cp "$app_file" "$work/app.first"
cp "$user_file" "$work/user.first"

# Second start: both files stay byte for byte; the logs of the first run are kept. A save
# that a killed run cut short left its temporary file: the start removes it and says so.
cut_save=$(dirname "$user_file")/../slot.game.tmp
echo cut >"$cut_save"
start_game && stop_by_signal
check "the start removes what a killed save left" [ ! -e "$cut_save" ]
check "the log names what a killed save left" contains "$logs/verdane.log" "Removed .*slot.game.tmp, left by a save"
check "second start ends cleanly" [ "$code" -eq 0 ]
check "second start keeps the configuration" same "$app_file" "$work/app.first"
check "second start keeps the user's options" same "$user_file" "$work/user.first"
check "previous log kept" [ -s "$logs/verdane.prev.log" ]
check "no design tools outside design mode" lacks "$logs/verdane.log" "Design \(mode\|walk\|overlay\):"

# A second instance leaves the running game's logs, publisher file and settings alone
# and fails with a message.
start_game
cksum "$logs/verdane.prev.log" "$install/publisher/app.xml" "$user_file" >"$work/before"
log_inode=$(ls -i "$logs/verdane.log" | cut -d' ' -f1)
(cd "$install" && exec timeout -s KILL 120 ./verdane) >"$work/second" 2>&1
second_code=$?
cksum "$logs/verdane.prev.log" "$install/publisher/app.xml" "$user_file" >"$work/after"
check "a second instance fails" [ "$second_code" -eq 3 ]
check "a second instance says why" contains "$work/second" "Verdane 2 is already running"
check "a second instance leaves the files alone" same "$work/before" "$work/after"
check "a second instance leaves the log alone" [ "$(ls -i "$logs/verdane.log" | cut -d' ' -f1)" = "$log_inode" ]
stop_by_signal
check "the first instance ends cleanly" [ "$code" -eq 0 ]

# Edited settings take effect: a window instead of the full screen, no logs.
sed 's/full_screen="1"/full_screen="0"/' "$work/user.first" >"$user_file"
start_game && stop_by_signal
check "full_screen=0 starts in a window" contains "$logs/d3d.log" "running in windowed mode"
check "the window is kept for the next start" contains "$user_file" 'full_screen="0"'
# Without the debug switch the log keeps what a player's bug report needs: the start's
# summary, warnings and errors; no other information, no d3d.log, no leak report, and no
# script lines nor loop statistics on the standard error.
sed 's/need_log="1"/need_log="0"/' "$work/app.first" >"$app_file"
rm -f "$logs"/*.log "$logs/mem_leaks.txt"
need_log=0
start_game && wait_log "^Main menu: pushed" && stop_by_signal
need_log=1
check "need_log=0 logs the start's summary" sh -c 'grep -q "^Verdane 2 version" "$1" &&
    grep -q "^Publisher folder .*koltrane93" "$1" && grep -q "^Sound: device " "$1" &&
    grep -q "^Patches installed:" "$1" && grep -q "^Main menu: pushed$" "$1"' sh "$logs/verdane.log"
check "need_log=0 logs no other information" lacks "$logs/verdane.log" "^\[grm\]\|file opened\|^Property files: "
check "need_log=0 writes no d3d.log" [ ! -e "$logs/d3d.log" ]
check "need_log=0 writes no leak report" [ ! -e "$logs/mem_leaks.txt" ]
check "need_log=0 prints no script lines nor loop statistics" lacks "$out" "scripting runs\|Avg FPS\|Draw Count"
cp "$work/app.first" "$app_file"

# A broken user file is kept as ".bad", reported with its line, and the defaults apply.
printf '<root>\r\n  <options\r\n    music_volume="2' >"$user_file"
start_game && stop_by_signal
check "a broken user file is kept" contains "$user_file.bad" 'music_volume="2'
check "a broken user file is reported" contains "$logs/verdane.log" "config_user.cfg.xml does not read (line 3"
check "the defaults replace a broken user file" contains "$user_file" 'music_volume="50"'

# Design mode with the overlay and in-place texts, and the samples asked for: the log lists
# the design tools, the sample walks play, and the design walk opens the overlay and selects
# the dialog text's editor by a right click.
sed -e 's/design_mode="0"/design_mode="1"/' -e 's/use_visual_property_holders="0"/use_visual_property_holders="1"/' \
    -e 's/can_edit_text="0"/can_edit_text="1"/' -e 's/play_samples="0"/play_samples="1"/' "$work/app.first" >"$app_file"
start_game
wait_log "Design walk: .*right click" "Design overlay: off, " "Design walk: the fly-catcher has" \
    "Hidden-object game: " "State editor: scene engine_garden"
stop_by_signal
check "design mode ends cleanly" [ "$code" -eq 0 ]
check "design mode lists its tools" contains "$logs/verdane.log" "Design mode: .*design overlay on Ctrl+H"
check "the samples asked for play" contains "$logs/verdane.log" "Find task sample: "
check "the hidden-object sample plays" contains "$logs/verdane.log" "Hidden-object game: "
check "the design walk opens the overlay" contains "$logs/verdane.log" "Design overlay: on, "
check "a right click selects the dialog text's editor" \
    contains "$logs/verdane.log" "Design walk: right click at .* selected its editor .*, which edits"
check "the design walk closes the overlay" contains "$logs/verdane.log" "Design overlay: off, "
check "a next-person command offers the persons and a fader sizes its hole node" \
    contains "$logs/verdane.log" 'Design walk: a "next_person" command offers [1-9][0-9]* persons* .* writes "1024; 768" into its hole'
check "the perk entries offer their kinds" \
    contains "$logs/verdane.log" 'Design walk: the perk condition .* offers 12 kinds and is listed as "perk_level"; the bonus .* offers 37 kinds'
# The bug editor offers every kind of the sample's bugs.xml but the helper.
bug_kinds=$(awk '/^  <bugs[ >]/ { inside = 1; next } /^  <\/bugs>/ { inside = 0 }
    inside && /^    <[a-z_]+[ >\/]/ && !/^    <helper[ >\/]/ { n++ } END { print n + 0 }' \
    "$(dirname "$0")/../../../data/xml/bugs.xml")
check "the bug editor offers location_1's $bug_kinds bugs, adds the first and applies the list" \
    contains "$logs/verdane.log" "Design walk: the bug editor opened on \".*\" offers $bug_kinds bugs, added beetle; applied \".*beetle\""
check "the fly-catcher's ways open their editor, Escape closes it and F solves the game" \
    contains "$logs/verdane.log" 'Design walk: the fly-catcher has 2 ways; the first way.s "edit_way" button opened the way editor over its [0-9]* points, the second way.s replaced it, Escape closed it and "F" solved the game; the plant.s mouth is picked on the window'
check "a restart for the state editor lists the scene's state" \
    contains "$logs/verdane.log" "State editor: scene engine_garden, .* entries"
cp "$work/app.first" "$app_file"

# The developer keys from the setting: the start-up walk presses them through the main
# window's queue; the overlay steps through its modes, F11 writes the first screenshot and
# the speed keys change the game's speed and frame stepping.
sed 's/debug_keys="0"/debug_keys="1"/' "$work/app.first" >"$app_file"
start_game
wait_log "Debug keys walk: .*done"
stop_by_signal
shot=$(sed -n 's/.*Screenshot: //p' "$logs/verdane.log" | head -n 1)
check "debug keys end cleanly" [ "$code" -eq 0 ]
check "the setting turns the debug keys on" contains "$logs/verdane.log" "Debug keys: on"
check "F3 shows the overlay" contains "$logs/verdane.log" "Debug keys walk: overlay on, mode 0; Shift+F3"
check "Shift+F3 shows the mouse position" contains "$logs/verdane.log" "Debug keys walk: overlay on, mode 1; Shift+F3"
check "F11 writes the first screenshot" [ -s "$shot" ]
check "the first screenshot is number 1" [ "$(basename "$shot")" = image1.png ]
check "Ctrl+F10 runs at a quarter" contains "$logs/verdane.log" "Debug keys walk: speed 0.25; Ctrl+F10"
check "Ctrl+F10 again runs at full speed" contains "$logs/verdane.log" "Debug keys walk: speed 1; F10 and Shift+F10"
check "Shift+F10 runs on after F10" contains "$logs/verdane.log" "Debug keys walk: frame step 0; F3"
check "F3 hides the overlay" contains "$logs/verdane.log" "Debug keys walk: overlay off; done"
cp "$work/app.first" "$app_file"

# The window's close button, on a real X server.
if [ "$close_window" != none ] && command -v Xvfb >/dev/null 2>&1; then
    . "$(dirname "$0")/x_display.sh"
    start_xvfb
    # A sanitizer build checks for leaks in the headless runs above: on a real display
    # SDL loads system libraries (D-Bus, X extensions) that keep buffers of their own.
    export LSAN_OPTIONS=detect_leaks=0
    sed 's/full_screen="1"/full_screen="0"/' "$work/user.first" >"$user_file"
    start_game
    "$close_window" "Verdane 2" 60
    closer=$?
    [ "$closer" -eq 0 ] || kill -TERM "$game_pid"
    wait_game
    check "the close button reaches the window" [ "$closer" -eq 0 ]
    check "a close by the window's button ends cleanly" [ "$code" -eq 0 ]
    check "a close by the window's button keeps the window for the next start" contains "$user_file" 'full_screen="0"'
    [ "$code" -eq 0 ] || cat "$out"
    kill -TERM "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    export SDL_VIDEODRIVER=dummy
fi

# A refused command line is a failed start.
(cd "$install" && exec timeout -s KILL 120 ./verdane -bogus) >"$work/bogus" 2>&1
check "a refused command line fails" [ "$?" -ne 0 ]

finish_checks
