#!/bin/sh
# Installs what is missing, builds the optimised game and starts it on the sample data.
# Without a display the game runs headless under SDL's dummy video driver.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
BUILD=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOLTA_TESTS=OFF -DKOLTA_BENCH=OFF
cmake --build "$BUILD" --target verdane
cd "$BUILD/game"
exec ./verdane "$@"
