# A switch flicked open: a light, high click.
source "$(dirname "$0")/_common.bash"
part click synth 0.008 whitenoise highpass 2500 fade q 0 0.008 0.007
part body synth 0.025 sine 1900 fade l 0 0.025 0.024 gain -4
mix all click body
finish all -16
