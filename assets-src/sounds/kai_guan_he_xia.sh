# A switch pressed shut: a firmer, lower click.
source "$(dirname "$0")/_common.bash"
part click synth 0.012 whitenoise lowpass 1800 fade q 0 0.012 0.011
part body synth 0.04 sine 650 fade l 0 0.04 0.039
mix all click body
finish all -15
