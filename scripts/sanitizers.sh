#!/usr/bin/env bash
# The unit tests under the sanitizers, each build in a folder of its own:
#   build-asan/  AddressSanitizer and UndefinedBehaviorSanitizer: the libraries and every unit test
#   build-tsan/  ThreadSanitizer: the picture loader, JPEG split-decode and prefetcher tests, the
#                threads of our own (Qt's libraries are not built for it, see tests/tsan.supp)
# Each builds only what it runs.
set -euo pipefail
cd "$(dirname "$0")/.."
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-suppressions=$PWD/tests/tsan.supp second_deadlock_stack=1}"

scripts/configure-checked.sh build-asan address,undefined
cmake --build build-asan -j "$(nproc)" --target unit_tests
(cd build-asan && ctest --output-on-failure -j "$(nproc)" --timeout 900)

scripts/configure-checked.sh build-tsan thread
cmake --build build-tsan -j "$(nproc)" --target threaded_tests
(cd build-tsan && QT_QPA_PLATFORM=offscreen tests/threaded_tests)
