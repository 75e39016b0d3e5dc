#!/usr/bin/env bash
# Installs what is missing, builds everything in build/ and runs every test suite
# through CTest on the offscreen platform. Exits non-zero when anything fails.
#
# With --ci it also checks what CI holds the code to: the formatting (scripts/check-format.sh),
# a build in which every warning is an error, and the whole suite once more built with
# AddressSanitizer and UndefinedBehaviorSanitizer (in build-sanitizers/).
set -euo pipefail
cd "$(dirname "$0")/.."

ci=false
for arg in "$@"; do
    case "$arg" in
    --ci) ci=true ;;
    *)
        echo "usage: $0 [--ci]" >&2
        exit 2
        ;;
    esac
done

./scripts/deps.sh test
export QT_QPA_PLATFORM=offscreen

if $ci; then
    ./scripts/check-format.sh
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTWERK_BUILD_TESTS=ON \
    -DTINTWERK_WARNINGS_AS_ERRORS=$($ci && echo ON || echo OFF)
cmake --build build -j2
ctest --test-dir build --output-on-failure -j2 --timeout 300

if $ci; then
    cmake -S . -B build-sanitizers -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTWERK_BUILD_TESTS=ON \
        -DTINTWERK_BUILD_BENCH=OFF -DTINTWERK_SANITIZERS=address,undefined
    cmake --build build-sanitizers -j2
    # Full stacks for every allocation: the leak suppressions name frames inside Qt's libraries,
    # which have no frame pointers for the fast unwinder to follow.
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0
    export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # Mesa's software renderer makes so many allocations that full stacks for each of them take
    # the shader test past its time limit; it runs with fast stacks and without leak checking
    # (its leaks would be Mesa's), memory errors and undefined behaviour still checked.
    ctest --test-dir build-sanitizers --output-on-failure -j2 --timeout 900 -E '^tst_paletteswapshader$'
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
        ctest --test-dir build-sanitizers --output-on-failure --timeout 900 -R '^tst_paletteswapshader$'
fi
