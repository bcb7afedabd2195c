# A wire clipping onto a terminal: a short bright metallic click.
source "$(dirname "$0")/_common.bash"
part ring synth 0.06 sine 3300 sine 4700 fade l 0 0.06 0.058
part click synth 0.006 whitenoise highpass 2000 fade q 0 0.006 0.005 pad 0 0.054
mix all ring click
finish all -17
