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
"$game" &
pid=$!
sleep 1
kill -TERM "$pid"
wait "$pid"
code=$?
if [ "$code" -ne 0 ]; then
    echo "the game exited with $code after a close"
    exit 1
fi
echo "1 passed, 0 failed"
