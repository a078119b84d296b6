# Starts Xvfb on a free display for the game's black-box runs: sets xvfb_pid and DISPLAY
# and lets SDL find the display (sourced by the scripts that run the game in a window;
# $work is their scratch folder). The screen is 1280 x 1024 unless a size is given.
start_xvfb() {
    # A display file left by an earlier Xvfb would be read before the new one truncates it.
    rm -f "$work/display"
    Xvfb -displayfd 5 -screen 0 "${1:-1280x1024}x24" -nolisten tcp 5>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    tries=0
    until [ -s "$work/display" ] || [ "$tries" -gt 100 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
    export DISPLAY=":$(cat "$work/display")"
    unset SDL_VIDEODRIVER
}
