# The stopwatch: the press of its button and a short digital beep.
source "$(dirname "$0")/_common.bash"
part press synth 0.015 whitenoise bandpass 2000 1200h fade q 0 0.015 0.013
part gap synth 0.02 sine 0 gain -100
part beep synth 0.09 square 2700 lowpass 6000 fade q 0.003 0.09 0.01 gain -6
join all press gap beep
finish all -16
