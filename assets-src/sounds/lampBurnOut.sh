# A lamp burning out: the filament's high tink, a small pop and a fizz.
source "$(dirname "$0")/_common.bash"
part tink synth 0.3 sine 3100 fade l 0 0.3 0.29
part pop synth 0.3 brownnoise lowpass 1200 fade q 0.001 0.03 0.028 pad 0 0.27
part fizz synth 0.3 pinknoise highpass 3000 fade l 0.01 0.3 0.28 gain -10
mix all tink pop fizz
finish all -16
