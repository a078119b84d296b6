#!/bin/sh
# The generated sample data is the same on every build: samplegen and mediagen each run
# twice into two fresh folders, and every file they wrote is compared byte for byte (a
# file written by one run only counts as a difference too).
#
#   twice_test.sh SAMPLEGEN MEDIAGEN
set -u
samplegen=$1
mediagen=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "$0")/../verdane/checks.sh"

for run in first second; do
    mkdir -p "$work/$run"
    check "samplegen writes the $run folder" "$samplegen" "$work/$run"
    check "mediagen writes the $run folder" "$mediagen" "$work/$run"
    (cd "$work/$run" && find . -type f | LC_ALL=C sort) >"$work/$run.list"
done

check "both runs write the same files" same "$work/first.list" "$work/second.list"
check "the runs write some files" test -s "$work/first.list"
count=0
while IFS= read -r file; do
    count=$((count + 1))
    check "$file is the same in both runs" same "$work/first/$file" "$work/second/$file"
done <"$work/first.list"
echo "$count generated files compared"
finish_checks
