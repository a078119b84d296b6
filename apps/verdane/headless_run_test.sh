#!/bin/sh
# $1: the game. Runs it headless, ends it with SIGTERM (the window system turns that
# into a close of the main window) and checks the exit codes.
set -u
game=$1
"$game" -bogus >/dev/null 2>&1
code=$?
if [ "$code" -eq 0 ]; then
    echo "a refused command line exited with 0"
    exit 1
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$game" >"$out" 2>&1 &
pid=$!
# The game holds the signal from its first line on and prints its version right after, so
# once the line is there a SIGTERM is a close whatever start-up is doing.
tries=0
until grep -q "Verdane 2 version" "$out"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ]; then
        echo "the game printed no version line"
        kill -KILL "$pid"
        exit 1
    fi
    sleep 0.1
done
sleep 1
kill -TERM "$pid"
wait "$pid"
code=$?
if [ "$code" -ne 0 ]; then
    echo "the game exited with $code after a close"
    cat "$out"
    exit 1
fi
echo "1 passed, 0 failed"
