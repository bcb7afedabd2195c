#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
# Extra arguments go to ctest (for example -R Value).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs="${LB_TEST_JOBS:-$(nproc)}"
ctest --test-dir build --output-on-failure --parallel "$jobs" "$@"
