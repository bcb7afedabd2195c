#!/usr/bin/env bash
# Runs one sound recipe and encodes its WAV as a small mono MP3.
#   synth_sound.sh SOX LAME RECIPE.sh OUT.mp3
# The recipe is called as `recipe.sh SOX OUT.wav` and must write a 44.1 kHz WAV.
set -euo pipefail
sox=$1 lame=$2 recipe=$3 out=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$recipe" "$sox" "$work/sound.wav"
"$lame" --quiet --noreplaygain -m m -b 64 "$work/sound.wav" "$work/sound.mp3"
mv "$work/sound.mp3" "$out"
