#!/bin/sh
# The campaign from the outside, as a player meets it on a real X display: on a fresh
# installation the game asks for a name, which is typed with Enter; Adventure asks for the
# difficulty and starts the campaign; a close by the window's button writes the autosave
# on the way out, and after a restart Adventure asks whether to continue, which takes the
# game up again; a damaged autosave is refused by a message box, a close of the game's window
# while the box is open ends the game, and a termination signal while the box is open leaves
# nothing behind that would refuse the next start. Without
# Xvfb or the window tool the checks are skipped.
#
#   saved_game_test.sh GAME_FOLDER SHIPPED_CONFIG CLOSE_WINDOW
set -u
game_dir=$1
shipped_config=$2
close_window=$3

. "$(dirname "$0")/scratch.sh"

. "$(dirname "$0")/checks.sh"
if [ "$close_window" = none ] || ! command -v Xvfb >/dev/null 2>&1; then
    echo "no X server for the clicks: skipped"
    finish_checks
    exit 0
fi
fresh_install
cp "$shipped_config" "$install/config/config.cfg.xml"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
home=$XDG_DATA_HOME/Koltrane93/Verdane2/koltrane93
user_file=$home/config/config_user.cfg.xml
log=$logs/verdane.log
# The buttons in a window of 1024 x 768: the main menu's Adventure, the difficulty's
# Casual and the question's Continue.
adventure_x=512 adventure_y=320
casual_x=436 casual_y=464
continue_x=512 continue_y=404

. "$(dirname "$0")/game_log.sh"

# Waits for the game to end, at most two minutes; its exit code in $code.
wait_game() {
    tries=0
    while kill -0 "$game_pid" 2>/dev/null && [ "$tries" -lt 1200 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && kill -KILL "$game_pid"
    wait "$game_pid"
    code=$?
    game_pid=
}

# The processes of the installed game still running (the game's and any it started).
own_processes() {
    for process in /proc/[0-9]*; do
        [ "$(readlink "$process/exe" 2>/dev/null)" = "$install/verdane" ] && echo "${process#/proc/}"
    done
}

# A start until the main menu is up; the log of the run alone.
start_game() {
    rm -f "$log"
    (cd "$install" && exec ./verdane) >"$work/out" 2>&1 &
    game_pid=$!
    wait_log "Main menu: pushed" && sleep 2
}

# Waits until the main menu shows the profile and has faded in.
wait_menu() {
    wait_log "Main menu: profile 0 is current" && sleep 2
}

# Adventure on the main menu, once its question is up (fixed text of the log) the click
# that answers it, after the question's fade-in.
adventure() {
    "$close_window" --click "Verdane 2" $adventure_x $adventure_y
    wait_log "$1" && sleep 1
    "$close_window" --click "Verdane 2" "$2" "$3"
}

# The first start, headless, writes the user's options: the next ones run in a window.
start_game
kill -TERM "$game_pid"
wait_game
check "a first start ends cleanly" [ "$code" -eq 0 ]
check "a first start makes no profile before a name is given" [ ! -d "$home/profiles/0" ]
sed 's/full_screen="1"/full_screen="0"/' "$user_file" >"$work/user" && cp "$work/user" "$user_file"

. "$(dirname "$0")/x_display.sh"
start_xvfb
# SDL loads system libraries on a real display (D-Bus, X extensions) that keep buffers.
export LSAN_OPTIONS=detect_leaks=0

autosave=$home/profiles/0/saved_games/adventure/autosave.game
start_game
"$close_window" --type "Verdane 2" Anna
wait_log "New user: profile 0 created"
check "a name typed with Enter makes the first profile" [ -f "$home/profiles/user_names.dat" ]
wait_menu
adventure "Game starter: SelectDifficultScreen pushed over" $casual_x $casual_y
wait_log "Game starter: global map of adventure pushed"
# The new game writes its autosave once its first screen is in.
tries=0
until [ -f "$autosave" ] || [ "$tries" -gt 300 ]; do
    tries=$((tries + 1))
    sleep 0.1
done
check "Adventure starts the campaign" contains "$log" "^Main menu: adventure"
check "the difficulty is chosen by the player" contains "$log" "^Select difficulty: 0"
check "the difficulty writes the autosave" [ -f "$autosave" ]
rm -f "$autosave"
"$close_window" "Verdane 2" 60
wait_game
check "a close during the game ends cleanly" [ "$code" -eq 0 ]
check "a close writes the autosave on the way out" [ -f "$autosave" ]
check "no temporary file is left" [ ! -e "$autosave.tmp" ]

start_game
wait_menu
adventure "Game session: NewOrContinueGameScreen pushed over for adventure" $continue_x $continue_y
wait_log "Game starter: global map of adventure pushed"
check "the profile logs in by itself and is asked to continue" contains "$log" "NewOrContinueGameScreen pushed over for adventure"
check "the autosave loads" lacks "$log" "cannot be loaded"
"$close_window" "Verdane 2" 60
wait_game
check "a close after continuing ends cleanly" [ "$code" -eq 0 ]

# A damaged autosave is refused with its name and kept beside.
head -c 40 "$autosave" >"$work/cut" && cp "$work/cut" "$autosave"
start_game
wait_menu
adventure "Game session: NewOrContinueGameScreen pushed over for adventure" $continue_x $continue_y
wait_log "cannot be loaded"
# The refusal's message box holds the game until it is closed: the script closes it as a
# player does, by the box's close button.
check "the refusal shows its message box, which closes" "$close_window" "Saved game" 10
check "a damaged autosave is named when refused" contains "$log" "The saved game .*autosave.game cannot be loaded"
check "the damaged autosave is kept" same "$autosave.bad" "$work/cut"
check "the refused autosave starts nothing" lacks "$log" "Game starter: global map of adventure pushed"
"$close_window" "Verdane 2" 60
wait_game
check "a close after a refused save ends cleanly" [ "$code" -eq 0 ]

# A close of the game's window while the refusal's box is still open (a player who closes the
# game rather than the box, or a close of the box that did not reach it): the box goes and the
# close ends the game as it does at any other time.
cp "$work/cut" "$autosave"
start_game
wait_menu
adventure "Game session: NewOrContinueGameScreen pushed over for adventure" $continue_x $continue_y
wait_log "cannot be loaded"
check "the refusal's box is up" "$close_window" --move "Saved game" 1
"$close_window" "Verdane 2" 60
wait_game
check "a close of the window while the box is open ends the game cleanly" [ "$code" -eq 0 ]
sleep 1
check "the box goes with the game" [ -z "$(own_processes)" ]

# A termination signal while the refusal's box is open, as a desktop's log-out sends it:
# the game ends, nothing it started stays behind (neither the box nor the lock), and the
# next start is not taken for a second instance.
cp "$work/cut" "$autosave"
start_game
wait_menu
adventure "Game session: NewOrContinueGameScreen pushed over for adventure" $continue_x $continue_y
wait_log "cannot be loaded"
check "the refusal's box is open" "$close_window" --move "Saved game" 1
kill -TERM "$game_pid"
wait_game
check "a signal during the box ends the game cleanly" [ "$code" -eq 0 ]
sleep 1
check "nothing the game started outlives it" [ -z "$(own_processes)" ]
start_game
check "the next start is not refused" lacks "$work/out" "already running"
check "the next start reaches the main menu" contains "$log" "Main menu: pushed"
"$close_window" "Verdane 2" 60
wait_game
check "a close after the signal's start ends cleanly" [ "$code" -eq 0 ]

kill -TERM "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=
[ "$failed" -eq 0 ] || cat "$work/out"
finish_checks
