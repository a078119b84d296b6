# Waits at most a minute for a line of the game's log $log (fixed text) while the game
# $game_pid runs (sourced by the scripts that follow a running game by its log).
wait_log() {
    tries=0
    until grep -q -F -- "$1" "$log" 2>/dev/null; do
        tries=$((tries + 1))
        if [ "$tries" -gt 600 ] || ! kill -0 "$game_pid" 2>/dev/null; then
            echo "no log line \"$1\""
            return 1
        fi
        sleep 0.1
    done
}
