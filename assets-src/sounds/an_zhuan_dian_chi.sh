# A battery snapping into its holder: a plastic snap over a low thump.
source "$(dirname "$0")/_common.bash"
part snap synth 0.03 whitenoise bandpass 1800 1000h fade q 0.001 0.03 0.027
part thump synth 0.08 sine 140 fade q 0.002 0.08 0.07
mix all snap thump
finish all -15
