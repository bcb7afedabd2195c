#!/usr/bin/env bash
# The whole suite a second time, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (float-cast-overflow included) into build-asan/.
# Any report fails the run. The leak reports of the GL driver's module, which
# is unloaded at exit before the leak check can walk it, are suppressed by
# name in scripts/sanitize/lsan.supp; nothing else is.
# Extra arguments go to ctest (for example -R Http).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
if [ ! -f build-asan/build.ninja ]; then
  # -O1 keeps the sanitized suite within CI's time; debug info names the frames.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
fi
cmake --build build-asan --parallel "${LB_BUILD_JOBS:-$(nproc)}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
supp="$PWD/scripts/sanitize"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
jobs="${LB_TEST_JOBS:-$(nproc)}"
ctest --test-dir build-asan --output-on-failure --parallel "$jobs" "$@"
