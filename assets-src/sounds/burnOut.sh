# Something burning out: a sharp pop, then a short crackle that dies away.
source "$(dirname "$0")/_common.bash"
part pop synth 0.04 brownnoise lowpass 900 fade q 0.001 0.04 0.035
part crackle synth 0.55 whitenoise bandpass 2500 1500h tremolo 17 95 fade l 0 0.55 0.5 gain -6
join all pop crackle
finish all -14
