# Two steel balls meeting: a hard click with a short bright ring.
source "$(dirname "$0")/_common.bash"
part hit synth 0.003 whitenoise highpass 1500 fade q 0 0.003 0.0025
part ring synth 0.09 sine 3900 sine 5600 fade l 0 0.09 0.088 gain -3
mix all hit ring
finish all -15
