#!/bin/sh
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test and benchmark smoke run (the read-only
# installation among them), packs the game as a Debian package and has lintian look at it;
# builds the game in Release as the README does and checks its Debian package (packed twice
# to the same bytes, and to the same bytes again from two fresh clones of the last commit at
# different paths, linted, unpacked and started read-only); then builds the libFuzzer
# targets with clang and runs each for a few seconds (a hang or a blow-up fails) and, in that
# clang tree, the framework's and the controls' tests, and last
# the threaded tests under ThreadSanitizer.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
JOBS=${JOBS:-$(nproc)}
# The three trees' objects outgrow the compiler cache's default 5 GB; paths are hashed from
# the top of the checkout, so that another clone of the tree finds them as well.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}" CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-40G}"

# Each phase's build tree stays for the next run, to build only what changed, unless the
# disk runs short: then a tree goes as soon as its phase has passed, so that the three
# trees (some 10 GB each) never need room at the same time.
KEEP_FREE_GB=${KEEP_FREE_GB:-30}
free_if_short() {
  mkdir -p build
  avail_kb=$(df -Pk build | awk 'NR == 2 { print $4 }')
  if [ "$avail_kb" -lt $((KEEP_FREE_GB * 1024 * 1024)) ]; then
    echo "Less than $KEEP_FREE_GB GB free: removing $1 for the next phase"
    rm -rf "$1"
  fi
}

# Every step prints its wall time, and each test run its ten slowest tests, so that the
# budget can be read from any log.
RUN_START=$(date +%s)
# A phase whose tests fail does not stop the run: the later phases still run and report, and
# the run fails at its end.
failed=""
step() {
  name=$1
  shift
  start=$(date +%s)
  status=0
  "$@" || status=$?
  echo "== $name: $(($(date +%s) - start)) s (run so far $(($(date +%s) - RUN_START)) s)"
  return $status
}
run_ctest() {
  tree=$1
  shift
  log="$tree/ctest-output.log"
  status=0
  (cd "$tree" && ctest -j "$JOBS" --output-on-failure "$@") >"$log" 2>&1 || status=$?
  cat "$log"
  echo "== the ten slowest tests of $tree:"
  sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) [ .*]*\(Passed\|\*\*\*[A-Za-z]*\|Failed\)[^0-9]*\([0-9.]*\) sec$/\3 \1/p' "$log" |
    sort -rn | head -10 | awk '{ printf "   %8.1f s  %s\n", $1, $2 }'
  # What the failed tests printed, kept for the end of the run (the tree may be gone by
  # then, and a long log's middle is often cut where it is read).
  [ "$status" -eq 0 ] || awk '
    /^ *[0-9]+\/[0-9]+ Test *#[0-9]+: / { keep = ($0 !~ / Passed /) }
    /^[0-9]+% tests passed/ { keep = 0 }
    keep' "$log" | tail -n 400 >>"$FAILURES"
  return $status
}
FAILURES=build/failed-tests.log
mkdir -p build
: >"$FAILURES"

BUILD=${BUILD_DIR:-build/test}
step "sanitizer configure" cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOLTA_SANITIZE=ON -DKOLTA_WERROR=ON \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1"
step "sanitizer build" cmake --build "$BUILD" -j "$JOBS"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan_suppressions.txt"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
step "sanitizer tests" run_ctest "$BUILD" --timeout 600 || failed="$failed sanitizer"
# The Debian package of the tree (its installation ran read-only among the tests), with
# lintian's verdict where lintian is installed: an error fails the run.
package() {
  rm -f "$BUILD"/verdane2_*.deb
  (cd "$BUILD" && cpack -G DEB) || return 1
  if command -v lintian >/dev/null; then lintian --fail-on error "$BUILD"/verdane2_*.deb || return 1; fi
}
step "package" package || failed="$failed package"
free_if_short "$BUILD"

# The package a player builds from the README: a Release tree without the tests, as
# scripts/run-game.sh builds it (the compiler cache shares its objects).
PACKAGE=${PACKAGE_BUILD_DIR:-build/package}
step "release configure" cmake -S . -B "$PACKAGE" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOLTA_TESTS=OFF -DKOLTA_BENCH=OFF
step "release build" cmake --build "$PACKAGE" -j "$JOBS"
step "release package" env JOBS="$JOBS" sh tests/apps/verdane/release_package_test.sh "$PACKAGE" || failed="$failed release-package"
free_if_short "$PACKAGE"

FUZZ=${FUZZ_BUILD_DIR:-build/fuzz}
export CC=clang CXX=clang++
step "fuzz configure" cmake -S . -B "$FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOLTA_FUZZ=ON \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1"
unset CC CXX
step "fuzz build" cmake --build "$FUZZ" -j "$JOBS" --target fuzz-all
step "fuzz runs" run_ctest "$FUZZ" -L fuzz || failed="$failed fuzz"
# The same clang tree builds the framework's and the controls' tests (KOLTA_FUZZ_TEST_SUITES)
# over the libraries it built (and the game's archives, which a pak test reads): they must pass
# under clang as they do under g++.
step "clang tests build" cmake --build "$FUZZ" -j "$JOBS" --target tests_framework tests_gui data_paks
step "clang tests" run_ctest "$FUZZ" -L unit || failed="$failed clang-tests"
free_if_short "$FUZZ"

# The tests that start threads, again under ThreadSanitizer; any report fails the run.
TSAN=${TSAN_BUILD_DIR:-build/tsan}
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$(pwd)/tests/tsan_suppressions.txt"
step "tsan configure" cmake -S . -B "$TSAN" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOLTA_TSAN=ON \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1"
step "tsan build" cmake --build "$TSAN" -j "$JOBS" --target threaded-tests
step "tsan tests" run_ctest "$TSAN" --timeout 600 -L threads || failed="$failed tsan"
echo "== the whole run: $(($(date +%s) - RUN_START)) s"
if [ -n "$failed" ]; then
  echo "== what the failed tests printed:"
  cat "$FAILURES"
  echo "== tests failed in:$failed"
  exit 1
fi
