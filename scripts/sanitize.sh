#!/usr/bin/env bash
# Builds the test suite with a sanitizer and runs it.
#
#   bash scripts/sanitize.sh asan|tsan [ctest arguments...]
#
# asan: AddressSanitizer with UndefinedBehaviorSanitizer, in build-asan.
# tsan: ThreadSanitizer, in build-tsan.
# The tests that only count heap calls skip themselves there: the sanitizers
# bring their own allocator, which the test allocation counter leaves alone.
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-}
shift || true

case "$kind" in
    asan)
        flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
        export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0}
        export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$PWD/tests/sanitizers/ubsan.supp}
        ;;
    tsan)
        flags="-fsanitize=thread"
        export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
        ;;
    *)
        echo "usage: $0 asan|tsan [ctest arguments...]" >&2
        exit 2
        ;;
esac

# The editor tests need an X display, as in scripts/test.sh; started before
# the build, so that a display that cannot start stops the run at once.
source scripts/x-display.sh
quorin_ensure_display

build_dir=${SANITIZE_BUILD_DIR:-build-$kind}
jobs=${JOBS:-$(nproc)}

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORIN_BUILD_TOOLS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" -DCMAKE_MODULE_LINKER_FLAGS="$flags"
cmake --build "$build_dir" --target quorin_tests -j "$jobs"

ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" "$@"
