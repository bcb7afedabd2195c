# Shared by the sound recipes (sourced, not a recipe itself).
# A recipe is called as `recipe.sh SOX OUT.wav`; it makes its parts with
# `part NAME sox-arguments…` (mono, 44.1 kHz, repeatable noise) and writes OUT.wav.
set -euo pipefail
SOX=$1
OUT=$2
WORK=$(dirname "$OUT")

# part NAME ARGS…: a mono 44.1 kHz WAV $WORK/NAME.wav from `sox -n` and effects.
part() {
  local name=$1
  shift
  "$SOX" -V1 -R -n -r 44100 -c 1 -b 16 "$WORK/$name.wav" "$@"
}

# mix OUT PARTS…: the parts played together (each at half its level, so the sum cannot clip).
mix() {
  local out=$1
  shift
  local args=()
  for p in "$@"; do args+=(-v 0.5 "$WORK/$p.wav"); done
  "$SOX" -V1 -R -m "${args[@]}" "$WORK/$out.wav"
}

# join OUT PARTS…: the parts one after another.
join() {
  local out=$1
  shift
  local args=()
  for p in "$@"; do args+=("$WORK/$p.wav"); done
  "$SOX" -V1 -R "${args[@]}" "$WORK/$out.wav"
}

# finish PART PEAK_DB: writes the part to OUT.wav with its peak at PEAK_DB dBFS.
# Effects sit at −14 dBFS or below so that they stay quiet beside the voice of a teacher.
finish() {
  "$SOX" -V1 -R "$WORK/$1.wav" "$OUT" norm "$2"
}
