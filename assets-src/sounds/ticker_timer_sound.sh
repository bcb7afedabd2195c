# The ticker timer's tick: the striker hitting the tape, a few milliseconds long.
source "$(dirname "$0")/_common.bash"
part strike synth 0.004 whitenoise bandpass 2800 2000h fade q 0 0.004 0.0035
part knock synth 0.018 sine 900 fade l 0 0.018 0.017 gain -6
mix all strike knock
finish all -18
