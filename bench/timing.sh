# Timing helpers the comparison scripts source; `runs` is the caller's count.

# Median wall time in ms of `runs` whole runs of a command.
process_ms() {
    local times=()
    "$@" >/dev/null 2>&1  # warm-up
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        times+=("$(( (end - start) / 1000 ))")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{v[NR] = $1} END {printf "%.2f", v[int((NR + 1) / 2)] / 1000}'
}
# The median the bench prints.
inprocess_ms() { "$@" | sed -n 's/.*median \([0-9.]*\) ms.*/\1/p'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
