#!/bin/sh
# Background patch updates as a player meets them: a fresh installation and home folder
# and a patch service on 127.0.0.1 whose certificate comes from an authority made here.
# Without a patch address, or with the updates switched off, nothing is contacted and no
# installation id is made; with both, the first start downloads the listed sample2.pak,
# says so, and the next start mounts it without downloading it again; a service whose
# certificate the configured authority did not issue gets no download, and neither does
# one whose list trickles; the log tells why of each.
#
#   patch_updates_test.sh GAME_FOLDER SHIPPED_CONFIG SAMPLE2_PAK
set -u
game_dir=$1
shipped_config=$2
sample2=$3

work=$(mktemp -d)
game_pid=
server_pid=
cleanup() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    [ -n "$server_pid" ] && kill -TERM "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/checks.sh"
fresh_install
mkdir -p "$work/www"
log=$logs/verdane.log
requests=$work/requests

# The test's authority, the service's certificate for 127.0.0.1, and an authority that
# issued nothing the service shows.
authority() {
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$2" -keyout "$work/$1.key" -out "$work/$1.pem" \
        >/dev/null 2>&1
}
authority ca "patch test authority" && authority other "another authority" &&
    openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout "$work/server.key" -out "$work/server.csr" \
        >/dev/null 2>&1 &&
    printf 'subjectAltName=IP:127.0.0.1\n' >"$work/server.ext" &&
    openssl x509 -req -days 2 -in "$work/server.csr" -CA "$work/ca.pem" -CAkey "$work/ca.key" -CAcreateserial \
        -extfile "$work/server.ext" -out "$work/server.pem" >/dev/null 2>&1 ||
    { echo "openssl could not make the certificates"; exit 1; }

python3 "$(dirname "$0")/patch_server.py" "$work/www" "$work/server.pem" "$work/server.key" "$work/port" \
    "$requests" 300 &
server_pid=$!
tries=0
until [ -s "$work/port" ]; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && { echo "the patch service did not start"; exit 1; }
    sleep 0.1
done
base=https://127.0.0.1:$(cat "$work/port")
cp "$sample2" "$work/www/sample2.pak"
md5=$(md5sum "$work/www/sample2.pak" | cut -c1-16)
printf '<root><patches><patch id="sample2" languages="en" url="%s/sample2.pak" md5="%s"/></patches></root>\n' \
    "$base" "$md5" >"$work/www/list.xml"

# The shipped configuration with the given attributes of "web" and of "game" (the game
# adds the other keys with their defaults).
configure() {
    sed "s|</root>|  <web $1/>\n  <game $2/>\n</root>|" "$shipped_config" >"$install/config/config.cfg.xml"
}

# A start on a home folder of its own (kept across starts of the same name) until the log
# holds the text (at most three minutes), a few seconds more for what runs beside the
# game, then a close by signal.
run_until() {
    home=$work/home_$1
    user=$home/Koltrane93/Verdane2/koltrane93
    rm -f "$log" "$requests"
    (cd "$install" && XDG_DATA_HOME=$home XDG_CONFIG_HOME=$home/config exec ./verdane) >"$work/out" 2>&1 &
    game_pid=$!
    tries=0
    until grep -q -- "$2" "$log" 2>/dev/null; do
        tries=$((tries + 1))
        if [ "$tries" -gt 1800 ] || ! kill -0 "$game_pid" 2>/dev/null; then
            echo "start $1 never logged \"$2\""
            break
        fi
        sleep 0.1
    done
    sleep "${3:-3}"
    kill -TERM "$game_pid" 2>/dev/null
    wait "$game_pid"
    code=$?
    game_pid=
    [ "$code" -eq 0 ] || { echo "start $1 ended with $code"; tail -20 "$work/out"; }
}

# The paths the service was asked for, in order, between spaces.
asked() { [ "$(tr '\n' ' ' <"$requests" 2>/dev/null)" = "$1 " ]; }

url="patches_url=\"$base/list.xml\""

# A start that must reach the main menu without contacting the service.
no_contact() {
    run_until "$1" "Main menu: pushed"
    check "$1: the main menu shows" [ "$code" -eq 0 ]
    check "$1: no update" lacks "$log" "Patches: updates from"
    check "$1: nothing contacted" [ ! -e "$requests" ]
    check "$1: no installation id" [ ! -e "$user/guid_path" ]
}
configure "" ""
no_contact no_address
check "no_address: said so" contains "$log" "Patches: no patch server set"
configure "$url ca_file=\"$work/ca.pem\"" 'use_auto_patches_updates="0"'
no_contact switched_off

configure "$url ca_file=\"$work/ca.pem\"" ""
run_until on "Patches: message" 1
check "first start ends cleanly" [ "$code" -eq 0 ]
check "first start: the main menu shows" contains "$log" "Main menu: pushed"
check "first start: list and pak asked for" asked "/list.xml /sample2.pak"
check "first start: the pak is installed" same "$user/patches/sample2.pak" "$work/www/sample2.pak"
check "first start: the player is told" contains "$log" "Patches: message \"New patches were installed"
check "first start: an installation id" [ -s "$user/guid_path/guid.bin" ]
run_until on "Patches: the list offers"
check "next start: the patch is mounted" contains "$log" "Patches installed: sample2"
check "next start: only the list asked for" asked "/list.xml"
check "next start: nothing to say" lacks "$log" "Patches: message"

configure "$url ca_file=\"$work/other.pem\"" ""
run_until other "Patches: no patch list"
check "another authority: nothing downloaded" [ ! -e "$user/patches/sample2.pak" ]
check "another authority: nothing asked for" [ ! -e "$requests" ]
check "another authority: the list refused" contains "$log" "Patches: no patch list was received"
check "another authority: the reason is told" contains "$log" \
    "Patches: the patch list from $base/list.xml was not received: the server's certificate was not trusted"
check "another authority: nothing to say" lacks "$log" "Patches: message"

# A list that trickles (a byte every 0.4 s) is given up, and the log says why.
configure "patches_url=\"$base/slow/list.xml\" ca_file=\"$work/ca.pem\"" ""
run_until slow "Patches: no patch list"
check "a trickling list: the list given up" contains "$log" \
    "Patches: the patch list from $base/slow/list.xml was not received: the server answered too slowly"
check "a trickling list: nothing downloaded" [ ! -e "$user/patches/sample2.pak" ]
check "a trickling list: nothing to say" lacks "$log" "Patches: message"

finish_checks
