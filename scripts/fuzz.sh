#!/usr/bin/env bash
# Builds the fuzzers (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer over the whole plug-in library) and runs each
# for a chosen time from its seed corpus.
#
#   bash scripts/fuzz.sh [SECONDS_PER_FUZZER] [FUZZER...]
#
# SECONDS_PER_FUZZER defaults to 300; the fuzzers are "state", "preset_tree"
# and "favourites" (all three when none is named). New inputs go to
# $FUZZ_BUILD_DIR/tests/fuzz/work/NAME, crashes to
# $FUZZ_BUILD_DIR/tests/fuzz/fuzz-artifacts/. Add an input worth keeping to
# tests/fuzz/corpus/NAME. Exits non-zero when a fuzzer finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-300}
shift || true
fuzzers=("$@")
[ "${#fuzzers[@]}" -eq 0 ] && fuzzers=(state preset_tree favourites)

build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
jobs=${JOBS:-$(nproc)}

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQUORIN_BUILD_FUZZERS=ON -DQUORIN_BUILD_TESTS=OFF -DQUORIN_BUILD_TOOLS=OFF \
    -DQUORIN_FUZZ_SANITIZERS=address,undefined
cmake --build "$build_dir" --target quorin_fuzzers -j "$jobs"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1

status=0
for name in "${fuzzers[@]}"; do
    work="$build_dir/tests/fuzz/work/$name"
    artifacts="$build_dir/tests/fuzz/fuzz-artifacts/"
    mkdir -p "$work" "$artifacts"
    echo "== $name for $seconds s"
    if ! "$build_dir/tests/fuzz/quorin_fuzz_$name" "$work" "tests/fuzz/corpus/$name" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="$artifacts$name-"; then
        echo "!! $name found a fault: see $artifacts"
        status=1
    fi
done
exit $status
