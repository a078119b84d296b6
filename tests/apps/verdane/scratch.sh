# Sourced first by the scripts that run the game in a window: $work is their scratch folder,
# and the game ($game_pid) and the display ($xvfb_pid, x_display.sh) they start go with it
# when the script ends.
work=$(mktemp -d)
game_pid=
xvfb_pid=
cleanup() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
