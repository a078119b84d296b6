#!/bin/sh
# The installed game as a player on Debian meets it: `cmake --install` into a DESTDIR, the
# desktop entry and the AppStream data checked by Debian's validators where they are
# installed, the tree made read-only, the launcher started headless with a fresh home
# folder up to the main menu and closed; the tree is then unchanged to the byte (root may
# write into a read-only tree, so the comparison is what proves it) and the player's files
# lie in the home folder's XDG folders.
#
#   read_only_install_test.sh CMAKE BUILD_DIR
set -u
cmake=$1
build=$2

work=$(mktemp -d)
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    chmod -R u+w "$work" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "$0")/checks.sh"

root=$work/root
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$work/install.txt" 2>&1 ||
    { cat "$work/install.txt"; echo "cmake --install failed"; exit 1; }
game=$root/usr/lib/games/verdane2
id=com.koltrane93.verdane2
check "the program and its data lie in their own folder" \
    [ -x "$game/verdane" -a -s "$game/main.pak" -a -s "$game/xml.pak" -a -s "$game/data/grm.dat" ]
check "the launcher is on the games' PATH" [ -x "$root/usr/games/verdane2" ]
check "the whole configuration is installed" contains "$game/config/config.cfg.xml" 'need_log="1"'
for size in 16 22 24 32 48 64 128 256 512; do
    check "the icon at ${size}x$size" [ -s "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png" ]
done
if command -v file >/dev/null; then
    check "the 512 icon is 512 x 512" sh -c 'file "$1" | grep -q "512 x 512"' sh "$root/usr/share/icons/hicolor/512x512/apps/$id.png"
fi
if command -v desktop-file-validate >/dev/null; then
    check "the desktop entry validates" desktop-file-validate "$root/usr/share/applications/$id.desktop"
fi
if command -v appstreamcli >/dev/null; then
    check "the AppStream data validates" appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
fi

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
(cd "$work/elsewhere" && exec env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME \
    HOME="$home" XDG_RUNTIME_DIR="$work" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$root/usr/games/verdane2") >"$work/out" 2>&1 &
game_pid=$!
tries=0
until contains "$logs/verdane.log" "^Main menu: pushed" || [ "$tries" -gt 1800 ] || ! kill -0 "$game_pid" 2>/dev/null; do
    tries=$((tries + 1))
    sleep 0.1
done
check "the installed game reaches the main menu" contains "$logs/verdane.log" "^Main menu: pushed"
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
check "the leak report is in the state folder" contains "$logs/mem_leaks.txt" "^Total Unfreed: 0 bytes"
check "the player's options are in the data folder" [ -s "$user/koltrane93/config/config_user.cfg.xml" ]
check "the demo is recorded in the data folder" [ -s "$user/Verdane2/fwapp.dmo" ]
check "the settings store is in the config folder" [ -d "$home/.config" ]

echo "== the player's files:"
(cd "$home" && find . -type f | sort)
echo "== the run's log:"
cat "$logs/verdane.log"
[ "$failed" -eq 0 ] || { echo "== the game's output:"; cat "$work/out"; }
finish_checks
