# Something put right: a short rising two-note chime.
source "$(dirname "$0")/_common.bash"
part low synth 0.16 pluck 659 fade l 0 0.16 0.12
part high synth 0.32 pluck 988 fade l 0 0.32 0.3
join all low high
finish all -16
