# The black-box tests' checks, sourced by each script: check NAME COMMAND... counts the
# command's outcome and names a failure; finish_checks prints the counts and fails the
# script when any check failed.
passed=0
failed=0
check() {
    name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $name"
    fi
}
contains() { grep -q -- "$2" "$1" 2>/dev/null; }
lacks() { ! grep -q -- "$2" "$1" 2>/dev/null; }
same() { cmp -s "$1" "$2"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# A fresh installation of the built game ($game_dir) under $work/install: the program, its
# paks and an empty config folder; the runtime folder; headless video and sound.
fresh_install() {
    install=$work/install
    mkdir -p "$install/config" "$work/run"
    cp "$game_dir/verdane" "$game_dir/main.pak" "$game_dir/xml.pak" "$install/"
    export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy XDG_RUNTIME_DIR="$work/run"
    # The game's logs and leak report go to the player's state folder.
    export XDG_STATE_HOME="$work/state"
    logs=$XDG_STATE_HOME/Koltrane93/Verdane2
}

finish_checks() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
