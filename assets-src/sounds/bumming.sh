# A buzzer: a low square wave with a fast flutter, half a second.
source "$(dirname "$0")/_common.bash"
part buzz synth 0.45 square 150 square 152 lowpass 2200 tremolo 50 60 fade q 0.01 0.45 0.04
finish buzz -16
