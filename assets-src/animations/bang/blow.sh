# A short breath between two sheets of paper: soft filtered noise that swells and fades.
source "$(dirname "$0")/../../sounds/_common.bash"
part breath synth 0.7 pinknoise lowpass 1400 highpass 200 fade q 0.15 0.7 0.4
finish breath -18
