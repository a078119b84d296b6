#!/bin/sh
# The installed game as a player on Debian meets it: `cmake --install` into a DESTDIR, or the
# Debian package unpacked into a scratch root; the layout Debian gives a game (the program
# below /usr/lib/games, its data below /usr/share/games, the command in /usr/games), the
# desktop entry and the AppStream data checked by Debian's validators where they are
# installed, the tree made read-only, the command started with a fresh home folder (on Xvfb
# where it is installed, else headless) up to the main menu, found by its name and its
# window by the desktop entry's class, and closed; the tree is then unchanged to the byte
# (root may write into a read-only tree, so the comparison is what proves it) and the
# player's files lie in the home folder's XDG folders.
#
#   read_only_install_test.sh CMAKE BUILD_DIR
#   read_only_install_test.sh --deb PACKAGE
set -u
work=$(mktemp -d)
game_pid=
xvfb_pid=
cleanup() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null
    chmod -R u+w "$work" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "$0")/checks.sh"

root=$work/root
if [ "$1" = --deb ]; then
    package=$2
    dpkg-deb -x "$package" "$root" || { echo "dpkg-deb -x $package failed"; exit 1; }
else
    package=
    DESTDIR=$root "$1" --install "$2" --prefix /usr >"$work/install.txt" 2>&1 ||
        { cat "$work/install.txt"; echo "cmake --install failed"; exit 1; }
fi
program=$root/usr/lib/games/verdane2/verdane
data=$root/usr/share/games/verdane2
command=$root/usr/games/verdane2
id=com.koltrane93.verdane2
check "the program lies in its own folder below lib/games" [ -x "$program" ]
check "nothing but the program lies beside it" [ "$(ls "$root/usr/lib/games/verdane2")" = verdane ]
check "the data lie below share/games" \
    [ -s "$data/main.pak" -a -s "$data/xml.pak" -a -s "$data/patches/sample.pak" -a -s "$data/data/grm.dat" \
      -a -s "$data/publisher/app.xml" -a -d "$data/publisher/logo" ]
check "the command on the games' PATH is a link to the program" \
    [ -L "$command" -a "$(readlink -f "$command")" = "$(readlink -f "$program")" ]
check "the whole configuration is installed" contains "$data/config/config.cfg.xml" 'patches_max_size="32"'
check "the installed configuration keeps the debug log off" contains "$data/config/config.cfg.xml" 'need_log="0"'
doc=$root/usr/share/doc/verdane2
check "the copyright is installed" [ -s "$doc/copyright" ]
if [ -n "$package" ]; then
    check "the package holds Debian's changelog" [ -s "$doc/changelog.Debian.gz" ]
    check "the package holds lintian's overrides" [ -s "$root/usr/share/lintian/overrides/verdane2" ]
else
    check "an installation without the package has no Debian changelog" [ ! -e "$doc/changelog.Debian.gz" ]
    check "an installation without the package has no lintian overrides" [ ! -e "$root/usr/share/lintian" ]
fi
for size in 16 22 24 32 48 64 128 256 512; do
    check "the icon at ${size}x$size" [ -s "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png" ]
done
if command -v file >/dev/null; then
    check "the 512 icon is 512 x 512" sh -c 'file "$1" | grep -q "512 x 512"' sh "$root/usr/share/icons/hicolor/512x512/apps/$id.png"
fi
desktop=$root/usr/share/applications/$id.desktop
if command -v desktop-file-validate >/dev/null; then
    check "the desktop entry validates" desktop-file-validate "$desktop"
fi
if command -v appstreamcli >/dev/null; then
    check "the AppStream data validates" appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
fi
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
check "the desktop entry names the window's class" [ "$wm_class" = verdane2 ]

# Every path of the tree with its kind, size, mode and contents' sum.
snapshot() {
    (cd "$root" && find . -printf '%p %y %s %m\n' | sort &&
        find . -type f -print0 | sort -z | xargs -0 md5sum)
}
chmod -R a-w "$root"
snapshot >"$work/before"

home=$work/home
mkdir -p "$home" "$work/elsewhere"
logs=$home/.local/state/Koltrane93/Verdane2
export SDL_VIDEODRIVER=dummy
on_x=
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    . "$(dirname "$0")/x_display.sh"
    start_xvfb
    on_x=1
    # On a real display SDL loads system libraries (D-Bus, X extensions) that keep buffers
    # of their own.
    export LSAN_OPTIONS=detect_leaks=0
fi
(cd "$work/elsewhere" && exec env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME \
    HOME="$home" XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy "$command") >"$work/out" 2>&1 &
game_pid=$!
tries=0
until contains "$logs/verdane.log" "^Main menu: pushed" || [ "$tries" -gt 1800 ] || ! kill -0 "$game_pid" 2>/dev/null; do
    tries=$((tries + 1))
    sleep 0.1
done
check "the installed game reaches the main menu" contains "$logs/verdane.log" "^Main menu: pushed"
check "the installed game mounts its paks" lacks "$logs/verdane.log" "main.pak: \|xml.pak: "
# The process has the command's name, as pgrep and ps show it.
check "pgrep finds the game by its name" sh -c 'pgrep -x verdane2 | grep -qx "$1"' sh "$game_pid"
check "ps shows the command it was started by" [ "$(ps -ww -o args= -p "$game_pid")" = "$command" ]
if [ -n "$on_x" ]; then
    check "the desktop entry's class finds the game's window" \
        sh -c 'xdotool search --class "^$1\$" | grep -q .' sh "$wm_class"
fi
echo "== pgrep -a verdane2:"
pgrep -a -x verdane2
sleep 2
kill -TERM "$game_pid" 2>/dev/null
tries=0
while kill -0 "$game_pid" 2>/dev/null && [ "$tries" -lt 1200 ]; do
    tries=$((tries + 1))
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && { echo "the game did not end; killed"; kill -KILL "$game_pid"; }
wait "$game_pid"
code=$?
game_pid=
check "the game ends cleanly" [ "$code" -eq 0 ]

snapshot >"$work/after"
check "the installed tree is unchanged" same "$work/before" "$work/after"
diff "$work/before" "$work/after" | head -n 20
user=$home/.local/share/Koltrane93/Verdane2
check "the log is in the state folder" [ -s "$logs/verdane.log" ]
# A shipped game logs what a player's bug report needs: the start's summary, warnings and
# errors; the rest waits for the debug switch.
check "the log holds the start's summary" contains "$logs/verdane.log" "^Verdane 2 version .* build "
check "the log holds no other information" lacks "$logs/verdane.log" "^\[grm\]\|file opened\|^Property files: "
check "no d3d.log nor leak report is written" [ ! -e "$logs/d3d.log" -a ! -e "$logs/mem_leaks.txt" ]
check "the output holds no script lines nor loop statistics" lacks "$work/out" "scripting runs\|Avg FPS\|Draw Count"
check "the player's options are in the data folder" [ -s "$user/koltrane93/config/config_user.cfg.xml" ]
check "the demo is recorded in the data folder" [ -s "$user/Verdane2/fwapp.dmo" ]
check "the settings store is in the config folder" [ -d "$home/.config/kolta/registry" ]

echo "== the player's files:"
(cd "$home" && find . -type f | sort)
echo "== the run's log:"
cat "$logs/verdane.log"
[ "$failed" -eq 0 ] || { echo "== the game's output:"; cat "$work/out"; }
finish_checks
