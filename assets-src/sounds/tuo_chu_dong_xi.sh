# An apparatus set down on the bench: a soft rising pop.
source "$(dirname "$0")/_common.bash"
part pop synth 0.09 sine 320-760 fade h 0.005 0.09 0.06
part tap synth 0.02 brownnoise lowpass 800 fade q 0.001 0.02 0.018 pad 0 0.07
mix all pop tap
finish all -16
