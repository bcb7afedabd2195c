#!/usr/bin/env bash
# Installs what is missing, builds, and starts the lab. Arguments go to the
# program (for example --window 1280x800 or -p experiment.noteVO).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/labbench --app-dir build/app "$@"
