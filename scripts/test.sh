#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs the test suite
# (under a virtual X display when there is none),
# then builds the fuzzers with clang and runs each for a bounded time.
# JOBS sets how many compilers and tests run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# The editor tests need an X display: without one, a virtual display (Xvfb
# with twm) serves the whole run. It is started before the build, so that a
# display that cannot start stops the run at once, with its cause. The
# editor's screenshots end up in $build_dir/editor-screenshots.
source scripts/x-display.sh
quorin_ensure_display

build_dir=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" -j "$jobs"

ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"

# The fuzzers need clang's libFuzzer and an instrumented copy of the plug-in
# library, so they get a build of their own. QUORIN_FUZZ=0 skips them.
if [ "${QUORIN_FUZZ:-1}" != 0 ] && command -v clang++ >/dev/null 2>&1; then
    fuzz_dir=${FUZZ_BUILD_DIR:-build-fuzz}
    cmake -S . -B "$fuzz_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DQUORIN_BUILD_FUZZERS=ON -DQUORIN_BUILD_TESTS=OFF -DQUORIN_BUILD_TOOLS=OFF \
        -DQUORIN_FUZZ_SANITIZERS=address,undefined
    cmake --build "$fuzz_dir" --target quorin_fuzzers -j "$jobs"
    ctest --test-dir "$fuzz_dir" --output-on-failure -j "$jobs"
fi
