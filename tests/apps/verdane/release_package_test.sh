#!/bin/sh
# The Debian package a player builds from the README, from a built Release tree: packed twice
# to the same bytes (every time in it the last commit's, owners root), linted by lintian with
# no error, no warning and no hardening tag (its info, pedantic and experimental tags printed,
# and the package's overrides), then unpacked into a scratch root and started read-only
# there (read_only_install_test.sh). The package is left in the tree, as `cpack` leaves it.
#
#   release_package_test.sh BUILD_DIR
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$here/checks.sh"

for run in first second; do
    (cd "$build" && cpack -G DEB -B "$work/$run") >"$work/$run.txt" 2>&1 ||
        { cat "$work/$run.txt"; echo "cpack failed"; exit 1; }
done
first=$(ls "$work"/first/verdane2_*.deb)
second=$(ls "$work"/second/verdane2_*.deb)
echo "== the two packs' SHA-256 sums:"
(cd "$work" && sha256sum first/verdane2_*.deb second/verdane2_*.deb)
check "two packs of the same tree are the same bytes" same "$first" "$second"

dpkg-deb -c "$first" >"$work/contents"
check "every path in the package belongs to root" sh -c '! grep -v " root/root " "$1"' sh "$work/contents"
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct 2>/dev/null)}
if [ -n "$epoch" ]; then
    stamp=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M')
    check "every path in the package is dated by the last commit ($stamp UTC)" \
        sh -c '! TZ=UTC dpkg-deb -c "$1" | grep -v " $2 "' sh "$first" "$stamp"
fi
check "the paths in the package are in order" sh -c 'awk "{ print \$6 }" "$1" | LC_ALL=C sort -c' sh "$work/contents"

if command -v lintian >/dev/null; then
    echo "== lintian:"
    lintian --fail-on error,warning --display-info --display-experimental --pedantic "$first" >"$work/lintian.txt" 2>&1
    code=$?
    cat "$work/lintian.txt"
    echo "== the package's lintian overrides:"
    dpkg-deb --fsys-tarfile "$first" | tar -xOf - ./usr/share/lintian/overrides/verdane2
    check "lintian finds no error and no warning" [ "$code" -eq 0 ]
    check "lintian finds no hardening tag" lacks "$work/lintian.txt" "^[A-Z]: verdane2: hardening-"
fi

sh "$here/read_only_install_test.sh" --deb "$first"
check "the unpacked package runs read-only" [ "$?" -eq 0 ]

rm -f "$build"/verdane2_*.deb
cp "$first" "$build/"
finish_checks
