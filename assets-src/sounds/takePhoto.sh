# A camera shutter: two short mechanical clicks a tenth of a second apart.
source "$(dirname "$0")/_common.bash"
part open synth 0.025 whitenoise bandpass 2200 1200h fade q 0.001 0.025 0.02
part gap synth 0.07 sine 0 gain -100
part close synth 0.035 whitenoise bandpass 1500 1000h fade q 0.001 0.035 0.03
join all open gap close
finish all -15
