# The air track's blower: a steady hiss of air over a faint motor hum, two
# seconds, with no fade so that it loops while the blower runs.
source "$(dirname "$0")/_common.bash"
part hiss synth 2.0 pinknoise highpass 400 lowpass 7000
part rumble synth 2.0 brownnoise lowpass 300 gain -8
part hum synth 2.0 sine 120 gain -30
mix all hiss rumble hum
finish all -20
