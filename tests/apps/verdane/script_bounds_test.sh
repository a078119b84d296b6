#!/bin/sh
# Scripts from a patch, as a player who drops a downloaded pak into the game's "patches/"
# folder meets them: its main.lua replaces the game's. A script that reaches for the
# system is refused (no file appears, the log names each refusal); a script that loops
# for ever, or a pattern that backtracks for ever inside one library call, is ended and the
# game reaches its first screen, and a termination signal ends the game at once, also
# while a script runs, also one whose single instructions each work for milliseconds. A
# script that asks for message boxes without end is ended by the wall clock, and the log
# keeps a thousand of its messages.
#
#   script_bounds_test.sh GAME_FOLDER SHIPPED_CONFIG PAKWRITER
set -u
game_dir=$1
shipped_config=$2
pakwriter=$3

work=$(mktemp -d)
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/checks.sh"
fresh_install
mkdir -p "$install/patches"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
log=$logs/verdane.log
marker=$work/marker
# The first screen is up and the game runs on: the menu's logos are gone, or the way walk of
# the test screen moves.
first_screen='the first screen is up\|Way walk: arrived at'

# The patch pak: its descriptor and the given text as scripts/main.lua.
make_patch() {
    rm -rf "$work/patch" "$install/patches/"*
    mkdir -p "$work/patch/scripts"
    cat >"$work/patch/patch.dat" <<'EOF'
<?xml version="1.0" encoding="utf-8"?>
<root>
  <patch id="script_test" game_version="2.036" patch_size="1" name_en="Script test" desc_en="Replaces main.lua."/>
</root>
EOF
    printf '%s\n' "$1" >"$work/patch/scripts/main.lua"
    "$pakwriter" "$install/patches/script_test.pak" "$work/patch" >/dev/null || echo "pakwriter failed"
}

# The shipped configuration with the given attributes of "lua" (none: the defaults).
configure() {
    if [ -n "$1" ]; then
        sed "s|</root>|  <lua $1/>\n</root>|" "$shipped_config" >"$install/config/config.cfg.xml"
    else
        cp "$shipped_config" "$install/config/config.cfg.xml"
    fi
}

# Starts the game and waits until the log holds the text (at most three minutes).
start_until() {
    rm -f "$log"
    (cd "$install" && exec ./verdane) >"$work/out" 2>&1 &
    game_pid=$!
    tries=0
    until contains "$log" "$1"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 1800 ] || ! kill -0 "$game_pid" 2>/dev/null; then
            echo "the game never logged \"$1\""
            cat "$work/out"
            return 1
        fi
        sleep 0.1
    done
}

# Sends SIGTERM and waits for the end (two minutes at most); the exit code in $code, the
# milliseconds until the main loop ended (its figures printed) in $took. What follows the
# loop (saving, freeing, a sanitizer's leak check) is not timed.
# How many processes want a core now (the game among them), beside the last minute's average:
# the larger of the two, the average being slow to follow a burst of parallel tests.
busy_now() {
    awk '{ split($4, run, "/"); print (run[1] - 1 > $1 ? run[1] - 1 : $1) }' /proc/loadavg
}

stop_by_signal() {
    busy_before=$(busy_now)
    start=$(now_ms)
    kill -TERM "$game_pid"
    tries=0
    took=
    while kill -0 "$game_pid" 2>/dev/null && [ "$tries" -lt 12000 ]; do
        [ -z "$took" ] && contains "$work/out" "^Seconds " && took=$(($(now_ms) - start))
        tries=$((tries + 1))
        sleep 0.01
    done
    [ -z "$took" ] && took=$(($(now_ms) - start))
    # A second on a machine with a core to spare; a machine busier than its cores (a parallel
    # test run under the sanitizers) draws its frames that much slower.
    allowed=$(echo "$busy_before $(busy_now)" |
        awk -v cores="$(nproc)" '{ busy = ($1 > $2 ? $1 : $2) / cores; print int(1000 * (busy > 1 ? 1 + busy : 1)) }')
    kill -KILL "$game_pid" 2>/dev/null
    wait "$game_pid"
    code=$?
    game_pid=
}

# 1. Every way out of the game is refused; each attempt writes the marker if it works.
configure ""
make_patch "local marker = '$marker'
local attempts = {
    {'os.execute', function() os.execute('touch ' .. marker) end},
    {'io.open', function() local f = io.open(marker, 'w') f:write('x') f:close() end},
    {'io.popen', function() io.popen('touch ' .. marker) end},
    {'os.remove', function() os.remove(marker) end},
    {'os.getenv', function() return os.getenv('HOME') end},
    {'loadfile', function() loadfile(marker) end},
    {'dofile', function() dofile(marker) end},
    {'package.loadlib', function() package.loadlib('libc.so.6', 'system')('touch ' .. marker) end},
    {'string.dump', function() return load(string.dump(function() end)) end},
    {'binary load', function() assert(load(string.char(27) .. 'Lua' .. string.rep(string.char(0), 40))) end},
    {'require outside the data', function() require('/etc/hostname') end},
}
for _, attempt in ipairs(attempts) do
    local ok, message = pcall(attempt[2])
    print_vd((ok and 'Script allowed ' or 'Script refused ') .. attempt[1] .. ': ' .. tostring(message))
end
print_vd('Script attempts done')"
start_until "Script attempts done" && stop_by_signal
check "the refusing game ends cleanly" [ "$code" -eq 0 ]
check "no marker file" [ ! -e "$marker" ]
check "nothing allowed" [ "$(grep -c "Script allowed" "$log")" -eq 0 ]
check "each refusal logged" [ "$(grep -c "Script refused" "$log")" -eq 11 ]
for name in os.execute io.open io.popen os.remove os.getenv loadfile dofile package.loadlib string.dump; do
    check "$name refused" contains "$log" "Script refused $name: .*attempt to \(call\|index\) .*nil value"
done
check "binary load refused" contains "$log" "Script refused binary load: .*attempt to load a binary chunk"
check "require outside the data refused" contains "$log" "Script refused require outside the data: .*not found"

# A call ends at its instruction budget or at its time on the wall clock, whichever comes
# first (an instrumented build on a busy machine reaches the time first).
ran_too_long="Error reloading script scripts/main.lua :scripts/main.lua:1: the script ran \\(past its budget\\|longer than its 10000 ms\\)"

# 2. A main.lua looping for ever, with the default budget: ended with a logged error, the
# game reaches its first screen, and SIGTERM ends it within a second.
make_patch "while true do end"
start_until "$first_screen"
check "the looping script is reported" \
    contains "$log" "$ran_too_long"
check "the game runs on" kill -0 "$game_pid"
stop_by_signal
check "the game ends cleanly after the loop" [ "$code" -eq 0 ]
check "within a second of SIGTERM (took ${took} ms, ${allowed} allowed)" [ "$took" -le "$allowed" ]

# 3. With a budget of hours, SIGTERM while main.lua still loops ends the script and the game
# (which without the quit request would run on for hours and be killed above).
configure 'instruction_budget="4000000000"'
start_until "Starting scripts" && sleep 1
stop_by_signal
check "a signal during the loop ends the game cleanly" [ "$code" -eq 0 ]
check "a signal during the loop stops the script" \
    contains "$log" "scripts/main.lua:1: the script was stopped: the game is closing"

# 4. A pattern that backtracks for ever runs inside one instruction: with the default budget
# its steps end it with the budget's error and the game reaches its first screen; with a
# budget of hours, SIGTERM while it runs ends the game within a second.
pattern="string.find(('a'):rep(40), ('a?'):rep(40) .. ('a'):rep(40) .. 'b')"
configure ""
make_patch "$pattern"
start_until "$first_screen"
check "the backtracking pattern is reported" \
    contains "$log" "$ran_too_long"
check "the game runs on after the pattern" kill -0 "$game_pid"
stop_by_signal
check "the game ends cleanly after the pattern" [ "$code" -eq 0 ]
configure 'instruction_budget="4000000000"'
make_patch "$pattern"
start_until "Starting scripts" && sleep 1
stop_by_signal
check "a signal during the pattern ends the game cleanly" [ "$code" -eq 0 ]
check "within a second of SIGTERM during the pattern (took ${took} ms, ${allowed} allowed)" [ "$took" -le "$allowed" ]
check "a signal during the pattern stops the script" \
    contains "$log" "scripts/main.lua:1: the script was stopped: the game is closing"

# 5. Single instructions that work for milliseconds each (a compare of two long equal
# strings, a copy of a long one), repeated without end. With the default budget the time
# they take is counted and the game reaches its first screen; with a budget of hours, SIGTERM
# while they run ends the game within a few seconds.
stopped_or_ended() {
    contains "$log" "scripts/main.lua:1: the script was stopped: the game is closing" ||
        contains "$work/out" "the termination signal was not answered"
}
strings() { echo "local big = string.rep('x', $1) local other = string.rep('x', $1) local n = 0"; }
compares="if big == other then n = n + 1 end"
configure ""
make_patch "$(strings 50e6) for i = 1, 1e15 do $compares end"
start_until "$first_screen"
check "the compares are reported" \
    contains "$log" "$ran_too_long"
stop_by_signal
check "the game ends cleanly after the compares" [ "$code" -eq 0 ]
configure 'instruction_budget="4000000000"'
for work_of_one in "$compares" "local copy = big:upper()" "local copy = big:reverse()" \
    "local copy = string.format('%s%s', big, big)"; do
    # The signal comes once the strings are made: making them is one long call of its own,
    # which on a busy machine may outlast the grace before the loop begins.
    make_patch "$(strings 30e6) print_vd('Strings made') for i = 1, 1e15 do $work_of_one end"
    start_until "Strings made" && sleep 1
    stop_by_signal
    few=$((5 * allowed))
    check "a signal during \"$work_of_one\" ends the game cleanly" [ "$code" -eq 0 ]
    check "within a few seconds of SIGTERM during \"$work_of_one\" (took ${took} ms, ${few} allowed)" \
        [ "$took" -le "$few" ]
    # A copy of megabytes may outlast the short grace, after which the watch ends the game.
    # The compares take the signal up themselves; on a machine too busy for the grace the
    # watch may end the game first, which still ends it within the time above.
    if [ "$work_of_one" = "$compares" ]; then
        check "a signal during the compares stops the script, or the watch ends the game" stopped_or_ended
        stopped_or_ended || tail -n 12 "$work/out"
    fi
done

# 6. A main.lua that asks for message boxes without end, with a budget of hours: quick native
# calls spend little of it, so the wall clock ends the call with one line and the game
# reaches its first screen. The first boxes are shown, a thousand further messages logged,
# then one line that the rest are left out.
configure 'instruction_budget="4000000000"'
make_patch "while true do print_msg('Again') end"
start_until "$first_screen"
check "the boxes' loop is ended by the wall clock" \
    [ "$(grep -c "scripts/main.lua:1: the script ran longer than its 10000 ms" "$log")" -eq 1 ]
check "the game runs on after the boxes' loop" kill -0 "$game_pid"
messages=$(grep -c "\[lua_error\] error: Lua Message: Again" "$log")
check "a thousand messages of boxes past the shown ones are logged (saw $messages)" [ "$messages" -eq 1000 ]
check "once, the log says the further ones are left out" \
    [ "$(grep -c "messages of boxes since the start: the further ones are left out" "$log")" -eq 1 ]
stop_by_signal
check "the game ends cleanly after the boxes' loop" [ "$code" -eq 0 ]

finish_checks
