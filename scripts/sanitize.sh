#!/usr/bin/env bash
# The whole suite a second time, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (float-cast-overflow included) into build-asan/.
# Any report fails the run. The GL driver's module unloads itself at exit
# before the leak check runs, which then reports what the module's globals
# held, from frames it can no longer name: a preloaded shim keeps modules
# loaded (scripts/sanitize/keep-modules.c), and scripts/sanitize/lsan.supp
# suppresses the driver's modules by name; nothing else is suppressed.
# Extra arguments go to ctest (for example -R Http).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
if [ ! -f build-asan/build.ninja ]; then
  # -O1 keeps the sanitized suite within CI's time; debug info names the
  # frames; NDEBUG as in the plain build, so both runs test one program.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
fi
cmake --build build-asan --parallel "${LB_BUILD_JOBS:-$(nproc)}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
supp="$PWD/scripts/sanitize"
cc -shared -fPIC -O2 -o build-asan/keep-modules.so "$supp/keep-modules.c"
export LD_PRELOAD="$PWD/build-asan/keep-modules.so"
# The shim is preloaded ahead of the sanitizer runtime, which asks to be first.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:verify_asan_link_order=0"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
jobs="${LB_TEST_JOBS:-$(nproc)}"
# The leak check stops every thread at exit; in the graph panel's picture
# test, run alone, its tracer crashes on a software-GL worker that is still
# winding down (the test passes, and passes beside the table's picture test).
# That one test runs with every other check but the leak check.
lone="GraphPanelPicture"
ctest --test-dir build-asan --output-on-failure --parallel "$jobs" -E "$lone" "$@"
ASAN_OPTIONS="detect_leaks=0:halt_on_error=1:verify_asan_link_order=0" \
  ctest --test-dir build-asan --output-on-failure -R "$lone" "$@"
