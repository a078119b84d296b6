#!/bin/sh
# The campaign's first days played by the scripted player on a real X display: the built
# game from a copy of its folder in a fresh home, in a 1024 x 768 window on Xvfb. The player
# keeps its day table (RUN_days.md) and its PNGs in OUT and fails the run by its own rules;
# this script also fails when the game ends on its own. Skipped only where Xvfb cannot start.
#
#   scripted_player_test.sh GAME_FOLDER SHIPPED_CONFIG PLAYER OUT RUN [PLAYER OPTIONS...]
set -u
game_dir=$1
shipped_config=$2
player=$3
out=$4
run=$5
shift 5

. "$(dirname "$0")/scratch.sh"

command -v Xvfb >/dev/null 2>&1 || { echo "no Xvfb: skipped"; exit 0; }
[ -x "$player" ] || { echo "FAILED: no scripted player ($player)"; exit 1; }
. "$(dirname "$0")/x_display.sh"
start_xvfb 1280x1024
if [ -z "${DISPLAY#:}" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb cannot start: skipped"
    exit 0
fi
# SDL loads system libraries on a real display (D-Bus, X extensions) that keep buffers.
export LSAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" HOME="$work"
export XDG_STATE_HOME="$work/state"
mkdir -p "$work/run" "$out"
# Only this run's files: another run's name may start with this one's ("casual_tutorial").
rm -f "$out/$run"_[0-9][0-9][0-9]_*.png "$out/${run}_days.md" "$out/${run}_trace.txt" "$out/${run}_verdane.log"
install=$work/game
cp -r "$game_dir" "$install"
cp "$shipped_config" "$install/config/config.cfg.xml"
log=$XDG_STATE_HOME/Koltrane93/Verdane2/verdane.log
conf=$XDG_DATA_HOME/Koltrane93/Verdane2/koltrane93/config
mkdir -p "$conf"
printf '<?xml version="1.0" encoding="windows-1251"?>\n<root>\n  <options full_screen="0"/>\n</root>\n' \
    >"$conf/config_user.cfg.xml"

(cd "$install" && exec ./verdane) >"$work/out.txt" 2>&1 &
game_pid=$!
"$player" --log "$log" --out "$out" --run "$run" "$@" &
player_pid=$!
# The game ending on its own before the player is done fails the run.
while kill -0 "$player_pid" 2>/dev/null; do
    if ! kill -0 "$game_pid" 2>/dev/null; then
        sleep 1
        kill -TERM "$player_pid" 2>/dev/null
        wait "$player_pid" 2>/dev/null
        cp "$log" "$out/${run}_verdane.log" 2>/dev/null
        echo "FAILED: the game ended while the player played"
        tail -n 30 "$work/out.txt"
        exit 1
    fi
    sleep 1
done
wait "$player_pid"
code=$?
cp "$log" "$out/${run}_verdane.log" 2>/dev/null
cat "$out/${run}_days.md" 2>/dev/null
if [ "$code" -ne 0 ]; then
    echo "FAILED: the player's run $run (PNGs and log in $out)"
    tail -n 20 "$log" 2>/dev/null
    exit 1
fi
echo "the scripted player's run $run passed; PNGs in $out"
