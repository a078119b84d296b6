#!/bin/sh
# The Debian package a player builds from the README, from a built Release tree: packed twice
# to the same bytes (every time in it the build's SOURCE_DATE_EPOCH, the last commit's unless
# one is given; owners root), and the same bytes again from two fresh clones of the last
# commit at paths of different lengths, each configured, built and packed the README's way
# (and the tree's program is theirs when the checkout holds nothing beside that commit); no
# path of the machine that built it in any file; its Installed-Size within 10% of what it
# unpacks to; every library the program opens named in Depends or Recommends; linted by
# lintian with no error, no warning and no hardening tag (its info, pedantic and experimental
# tags printed, and the package's overrides); then unpacked into a scratch root and started
# read-only there (read_only_install_test.sh). The package is left in the tree, as `cpack`
# leaves it. JOBS, when set, bounds the clones' builds.
#
#   release_package_test.sh BUILD_DIR
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
top=$(git -C "$here" rev-parse --show-toplevel)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$here/checks.sh"

for run in first second; do
    (cd "$build" && cpack -G DEB -B "$work/$run") >"$work/$run.txt" 2>&1 ||
        { cat "$work/$run.txt"; echo "cpack failed"; exit 1; }
done
first=$(ls "$work"/first/verdane2_*.deb)
second=$(ls "$work"/second/verdane2_*.deb)

# The clones are built as a player builds them; the compiler cache hashes their paths from
# each clone's top, so that they share the tree's objects.
commit=$(git -C "$top" rev-parse HEAD)
clone_a_dir=$work/a
clone_b_dir=$work/clone-at-a-longer-path/b
for clone in "$clone_a_dir" "$clone_b_dir"; do
    log=$work/clone-$(basename "$clone").txt
    (git clone -q "$top" "$clone" && cd "$clone" && git checkout -q --detach "$commit" &&
        export CCACHE_BASEDIR="$clone" &&
        cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOLTA_TESTS=OFF -DKOLTA_BENCH=OFF &&
        cmake --build build/release ${JOBS:+-j "$JOBS"} && cd build/release && cpack -G DEB) >"$log" 2>&1 ||
        { tail -n 40 "$log"; echo "the clone at $clone does not build and pack"; exit 1; }
done
clone_a=$(ls "$clone_a_dir"/build/release/verdane2_*.deb)
clone_b=$(ls "$clone_b_dir"/build/release/verdane2_*.deb)
echo "== the packs' SHA-256 sums (the tree twice, then the clones of $commit):"
sha256sum "$first" "$second" "$clone_a" "$clone_b" | sed "s|$work/||"
check "two packs of the same tree are the same bytes" same "$first" "$second"
check "two clones of one commit at paths of different lengths pack the same bytes" same "$clone_a" "$clone_b"

dpkg-deb -c "$first" >"$work/contents"
check "every path in the package belongs to root" sh -c '! grep -v " root/root " "$1"' sh "$work/contents"
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct 2>/dev/null)}
if [ -n "$epoch" ]; then
    stamp=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M')
    check "every path in the package is dated by the last commit ($stamp UTC)" \
        sh -c '! TZ=UTC dpkg-deb -c "$1" | grep -v " $2 "' sh "$first" "$stamp"
fi
check "the paths in the package are in order" sh -c 'awk "{ print \$6 }" "$1" | LC_ALL=C sort -c' sh "$work/contents"

unpacked=$work/unpacked
dpkg-deb -x "$first" "$unpacked"
dpkg-deb -x "$clone_b" "$work/unpacked_b"
check "no file of the package names the tree's folder ($top)" sh -c '! grep -r -l -a -F "$1" "$2"' sh "$top" "$unpacked"
check "no file of the clone's package names its folder" sh -c '! grep -r -l -a -F "$1" "$2"' sh "$clone_b_dir" "$work/unpacked_b"
# The tree's build folder is named otherwise than the README's: its program is still the
# clones' (its paks may differ, dating a file older than the commit by its own date).
program=usr/lib/games/verdane2/verdane
if [ -z "$(git -C "$top" status --porcelain)" ]; then
    check "the tree's program is its commit's clones' program" same "$unpacked/$program" "$work/unpacked_b/$program"
else
    echo "== the checkout holds changes beside $commit: its program is not compared with the clones'"
fi

installed=$(dpkg-deb -f "$first" Installed-Size)
on_disk=$(du -sk "$unpacked" | cut -f1)
echo "== Installed-Size $installed KB; the package unpacks to $on_disk KB"
check "Installed-Size is within 10% of what the package unpacks to" \
    [ "$((installed * 10))" -ge "$((on_disk * 9))" -a "$((installed * 10))" -le "$((on_disk * 11))" ]

# Every library the program names (those it links and those it opens at first use) comes
# from a package the game depends on or recommends.
arch=$(dpkg-deb -f "$first" Architecture)
dpkg-deb -f "$first" Depends Recommends | sed 's/^[A-Za-z]*: //' | tr ',|' '\n\n' |
    sed 's/^ *//; s/ .*//' >"$work/relations"
echo "== the libraries the program names and their packages:"
for library in $(strings -a "$unpacked/usr/lib/games/verdane2/verdane" | grep -E '^lib[A-Za-z0-9_+.-]*\.so(\.[0-9]+)+$' | sort -u); do
    owners=$(dpkg -S "*/$library" 2>/dev/null | sed 's/: \/.*//' | tr ',' '\n' | sed 's/^ *//' |
        grep -E "^[^:]+(:$arch)?$" | sed 's/:.*//' | sort -u | tr '\n' ' ')
    echo "   $library: ${owners:-no package installed here}"
    named=
    for owner in $owners; do grep -qx -- "$owner" "$work/relations" && named=1; done
    check "the package depends on or recommends the package of $library" [ -n "$named" ]
done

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
