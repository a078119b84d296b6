#!/bin/sh
# The player's files as the game meets them damaged: each file of the per-user folder is
# cut to half, overwritten with random bytes, or given a length field of 0x7fffffff, and
# the game started. Each time one log line names the file, "<name>.bad" holds the damaged
# bytes and the player's profile with its saved games is still listed. Also: a closed
# start-level game moves the backups one step, the start-up samples leave the player's
# profiles alone, a full home folder leaves the previous demo recording readable, and a
# damaged pak is named in the log.
#
#   damaged_files_test.sh GAME_FOLDER
set -u
game_dir=$1

work=$(mktemp -d)
game_pid=
full_mount=
cleanup() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    [ -n "$full_mount" ] && umount "$full_mount" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/checks.sh"
fresh_install
mkdir -p "$work/data"
printf '<?xml version="1.0" encoding="windows-1251"?>\r\n<root>\r\n  <debug\r\n    need_log="1"\r\n    play_samples="1"\r\n    start_level="engine_garden"/>\r\n</root>\r\n' \
    >"$install/config/config.cfg.xml"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
home=$XDG_DATA_HOME/Koltrane93/Verdane2/koltrane93
demo=$XDG_DATA_HOME/Koltrane93/Verdane2/Verdane2/fwapp.dmo
log=$logs/verdane.log

# The lines of the log that name the text (fixed string).
count_lines() { grep -c -F -- "$2" "$1" 2>/dev/null; }

# Waits until the file holds the text, two minutes at most or until the game ends.
wait_for() {
    tries=0
    until contains "$1" "$2"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 1200 ] || ! kill -0 "$game_pid" 2>/dev/null; then break; fi
        sleep 0.1
    done
}

# Starts the game, waits until the start level is attached (or the game ends), then
# closes it by a signal as a player's close would; exit code in $code.
runs=0
play() {
    runs=$((runs + 1))
    out=$work/out.$runs
    rm -f "$log"
    (cd "$install" && exec ./verdane "$@") >"$out" 2>&1 &
    game_pid=$!
    wait_for "$log" "Menu walk: back on the game screen"
    kill -TERM "$game_pid" 2>/dev/null
    tries=0
    while kill -0 "$game_pid" 2>/dev/null && [ "$tries" -lt 1200 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
    kill -KILL "$game_pid" 2>/dev/null
    wait "$game_pid"
    code=$?
    game_pid=
    [ "$code" -eq 0 ] || { echo "run $runs ended with $code"; tail -5 "$out"; }
}

# The first start makes the player's profile; the start level saves when the window
# closes. A second start continues it, and the close moves the backups one step.
play
check "the first start ends cleanly" [ "$code" -eq 0 ]
profile=$home/profiles/0
check "the start level makes the player's profile" contains "$log" 'Start level: user "Player"'
check "the close saves the game" [ -s "$profile/game.sav" ]
saves_after_first=$(ls "$profile" | grep -c '^game[0-9]*\.sav$')
play
check "the second start ends cleanly" [ "$code" -eq 0 ]
check "the second start continues the saved game" contains "$log" "Start level: user \"Player\", the saved game .*game.sav continued"
check "one close moves the backups one step" \
    [ "$(ls "$profile" | grep -c '^game[0-9]*\.sav$')" -eq $((saves_after_first + 1)) ]
check "one close saves once" [ "$(count_lines "$log" "Close: the game is saved")" -eq 1 ]

# The start-up samples keep to a profiles folder of their own.
check "the samples have their own profiles" [ -s "$home/samples/profiles/user_names.dat" ]
rm -f "$log"
ls -lR --time-style=full-iso "$home/profiles" >"$work/profiles.before"
cksum "$home"/profiles/* "$profile"/* 2>/dev/null >"$work/sums.before"
sed -i 's/start_level="engine_garden"/start_level=""/' "$install/config/config.cfg.xml"
(cd "$install" && exec timeout -s KILL 300 ./verdane) >"$work/samples" 2>&1 &
game_pid=$!
tries=0
until contains "$log" "Hidden-object game: " && contains "$log" "Task pieces sample: " || [ "$tries" -gt 1200 ]; do
    tries=$((tries + 1))
    sleep 0.1
done
kill -TERM "$game_pid"
wait "$game_pid"
game_pid=
ls -lR --time-style=full-iso "$home/profiles" >"$work/profiles.after"
cksum "$home"/profiles/* "$profile"/* 2>/dev/null >"$work/sums.after"
check "the samples leave the player's profiles as they were" same "$work/sums.before" "$work/sums.after"
check "the samples leave no file in the player's profiles" same "$work/profiles.before" "$work/profiles.after"
sed -i 's/start_level=""/start_level="engine_garden"/' "$install/config/config.cfg.xml"

# A pending patch action, so that its file is read at the next start, and a high score.
mkdir -p "$home/patches"
{
    head -c 21 "$home/ws.dat"
    printf '\001\000\000\000' # one record
    printf '\000\000\000\000\005\000\000\000gone!\000\000\000\000\000\000\000\000'
} >"$home/patches/delayed_actions.bin"
# A high score, as a finished game would add it.
{
    head -c 21 "$home/ws.dat"
    printf '\001\000\000\000\000\000\000\000\003\000\000\000A\000n\000n\000\000\000\200\077'
} >"$home/profiles/lw_engine.hs"
rm -rf "$work/base"
cp -a "$XDG_DATA_HOME" "$work/base"

# The files the game reads from the player's folder, each with the offset of a length
# field (behind the 21-byte stream header for the binary files).
files="config/config_user.cfg.xml:40 profiles/user_names.dat:25 profiles/0/user.dat:25
profiles/0/game.sav:25 profiles/lw_engine.hs:21 ws.dat:25 grm.dat:29 patches/delayed_actions.bin:21"

damage() { # file kind
    size=$(wc -c <"$1")
    case $2 in
        half) head -c $((size / 2)) "$1" >"$1.new" ;;
        random) head -c "$size" /dev/urandom >"$1.new" ;;
        length)
            offset=$3
            { head -c "$offset" "$1"; printf '\377\377\377\177'; tail -c +$((offset + 5)) "$1"; } >"$1.new" ;;
    esac
    mv "$1.new" "$1"
}

for kind in half random length; do
    rm -rf "$XDG_DATA_HOME"
    cp -a "$work/base" "$XDG_DATA_HOME"
    for entry in $files; do
        file=${entry%:*}
        check "$file exists before the $kind damage" [ -s "$home/$file" ]
        damage "$home/$file" "$kind" "${entry#*:}"
        cp "$home/$file" "$work/damaged.$(echo "$file" | tr / _)"
    done
    play
    check "a start with $kind damage ends cleanly" [ "$code" -eq 0 ]
    for entry in $files; do
        file=${entry%:*}
        check "$kind: one log line names $file" [ "$(count_lines "$log" "$home/$file does not read")" -eq 1 ]
        check "$kind: $file.bad holds the damaged bytes" same "$home/$file.bad" "$work/damaged.$(echo "$file" | tr / _)"
    done
    check "$kind: the player's profile is still listed" contains "$log" 'Start level: user "Player", the saved game'
    check "$kind: the profile's backups stay" [ -s "$profile/game1.sav" ]
    check "$kind: no log line names a file of the player's folder twice" \
        [ "$(grep -c 'does not read' "$log")" -eq "$(echo $files | wc -w)" ]

    # A damaged demo recording is refused when played back, and stays as it is: a playback
    # renames, moves or writes nothing of the player's.
    check "$kind: a recording is there" [ -s "$demo" ]
    damage "$demo" "$kind" 12
    cp "$demo" "$work/damaged.demo"
    (cd "$XDG_DATA_HOME" && find . -type f | sort | xargs cksum) >"$work/player.before"
    rm -f "$log"
    (cd "$install" && exec timeout -s KILL 120 ./verdane -play) >"$work/play.$kind" 2>&1
    check "$kind: a damaged recording fails its playback" [ "$?" -eq 1 ]
    (cd "$XDG_DATA_HOME" && find . -type f | sort | xargs cksum) >"$work/player.after"
    check "$kind: one log line names the refused recording" \
        [ "$(count_lines "$log" "Demo: $demo is not played (")" -eq 1 ]
    check "$kind: the log says the recording stays" contains "$log" "; the file stays as it is"
    check "$kind: the refused recording keeps its damaged bytes" same "$demo" "$work/damaged.demo"
    check "$kind: the playback renames nothing of the player's" [ ! -e "$demo.bad" ]
    check "$kind: the playback leaves the player's folder as it was" same "$work/player.before" "$work/player.after"
done

# A full home folder: the new recording cannot be written, the previous one stays whole.
rm -rf "$XDG_DATA_HOME"
cp -a "$work/base" "$XDG_DATA_HOME"
if [ "$(id -u)" -eq 0 ] && mkdir -p "$work/full" && mount -t tmpfs -o size=64m tmpfs "$work/full" 2>/dev/null; then
    full_mount=$work/full
    cp -a "$XDG_DATA_HOME/." "$work/full/"
    full_demo=$work/full/Koltrane93/Verdane2/Verdane2/fwapp.dmo
    check "a recording is there before the disk fills" [ -s "$full_demo" ]
    cp "$full_demo" "$work/demo.before"
    dd if=/dev/zero of="$work/full/filler" bs=64k 2>/dev/null
    XDG_DATA_HOME=$work/full play
    check "a full home folder leaves the previous recording readable" same "$full_demo" "$work/demo.before"
    check "a full home folder is reported" contains "$log" "Cannot save .*fwapp.dmo"
    umount "$work/full"
    full_mount=
else
    echo "no tmpfs to fill: the full home folder is not tried"
fi

# A state folder that cannot be made (it would lie under a regular file): one line on
# standard error, and no log written anywhere else, neither beside the program nor in the
# folder the game was started from.
: >"$work/not_a_folder"
mkdir -p "$work/started_in"
ls -A "$install" >"$work/install.before"
(cd "$work/started_in" && XDG_STATE_HOME="$work/not_a_folder/state" exec "$install/verdane") >"$work/out.nolog" 2>&1 &
game_pid=$!
wait_for "$work/out.nolog" "geometry.lua"
kill -TERM "$game_pid" 2>/dev/null
wait "$game_pid"
game_pid=
ls -A "$install" >"$work/install.after"
check "a state folder under a file is said once" [ "$(count_lines "$work/out.nolog" "cannot be made")" = 1 ]
check "no log goes beside the program" same "$work/install.before" "$work/install.after"
check "no log goes where the game was started" [ -z "$(ls -A "$work/started_in")" ]

# Damaged paks are named in the log.
cp "$game_dir/main.pak" "$work/main.pak"
cp "$game_dir/xml.pak" "$work/xml.pak"
byte=$(od -An -tu1 -j40 -N1 "$work/main.pak" | tr -d ' ')
{ head -c 40 "$work/main.pak"; printf "\\$(printf '%03o' $((255 - byte)))"; tail -c +42 "$work/main.pak"; } >"$install/main.pak"
play
check "a flipped byte of main.pak is named" contains "$log" 'main.pak" is damaged'
cp "$work/main.pak" "$install/main.pak"
head -c $(($(wc -c <"$work/xml.pak") / 2)) "$work/xml.pak" >"$install/xml.pak"
play
check "a half xml.pak is named" contains "$log" 'xml.pak" is damaged'
cp "$work/xml.pak" "$install/xml.pak"

finish_checks
