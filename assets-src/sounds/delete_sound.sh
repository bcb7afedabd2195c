# Something taken away: a soft falling whoosh.
source "$(dirname "$0")/_common.bash"
part tone synth 0.22 sine 900-260 fade h 0.01 0.22 0.12
part air synth 0.22 pinknoise bandpass 1200 800h fade h 0.02 0.22 0.15 gain -14
mix all tone air
finish all -16
