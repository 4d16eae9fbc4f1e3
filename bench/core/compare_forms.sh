#!/bin/sh
# Builds the core benchmarks with each form of the extended number (the x87
# unit and the software one), runs both on the benchmark mix in turn, twice
# each, and prints the two columns side by side with their ratio as Markdown.
# Each figure is the lower of the two medians of five repetitions, which
# keeps a noisy neighbour on a shared machine out of the table.
#
# usage: bench/core/compare_forms.sh [build folder prefix]   (build-forms)
set -eu
prefix=${1:-build-forms}
jobs=${JOBS:-$(nproc)}
for form in x87 soft; do
    soft=OFF
    [ "$form" = soft ] && soft=ON
    cmake -S . -B "$prefix-$form" -DCMAKE_BUILD_TYPE=Release -DKALKULATOR_WINDOW=OFF \
        -DKALKULATOR_TESTS=OFF -DKALKULATOR_BENCHMARKS=ON -DKALKULATOR_SOFT_EXTENDED=$soft >/dev/null
    cmake --build "$prefix-$form" -j"$jobs" --target core_bench >/dev/null
    grep -q "^KALKULATOR_SOFT_EXTENDED:BOOL=$soft$" "$prefix-$form/CMakeCache.txt"
done

json=$(mktemp)
trap 'rm -f "$json"' EXIT
filter='^(command/Sumuj/|parse/ours/|power/3\^646$)'
for round in 1 2; do
    for form in x87 soft; do
        echo "form $form" >>"$json"
        "$prefix-$form/bench/core/core_bench" --benchmark_filter="$filter" --benchmark_repetitions=5 \
            --benchmark_report_aggregates_only=true --benchmark_format=json >>"$json" 2>/dev/null
    done
done

awk '
function ns(value, unit) {
    if (unit == "us") return value * 1e3
    if (unit == "ms") return value * 1e6
    return value + 0
}
function value(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line }
function keep(f, name, t) {
    if (!((f, name) in best) || t < best[f, name]) best[f, name] = t
    if (!(name in seen)) { seen[name] = 1; order[++n] = name }
}
function row(what, a, b) {
    printf "| %s | %.1f | %.1f | %.2f× | %s |\n", what, a, b, b / a, b <= 2 * a ? "yes" : "**no**"
}
/^form / { form = $2 }
/^ *"run_name":/ { name = value($0) }
/^ *"aggregate_name":/ { aggregate = value($0) }
/^ *"real_time":/ { time = value($0) }
/^ *"time_unit":/ { if (aggregate == "median") keep(form, name, ns(time, value($0))) }
END {
    print "| Measure | x87 unit (ns) | Software (ns) | Software / x87 | Within 2× |"
    print "|---|---|---|---|---|"
    for (i = 1; i <= n; ++i) {
        name = order[i]; a = best["x87", name]; b = best["soft", name]
        row(name, a, b)
        if (name ~ /^command\/Sumuj\//) { sumA += a; sumB += b }
        if (name ~ /^parse\/ours\/short\//) { shortA += a; shortB += b }
        if (name ~ /^(command\/Sumuj\/|parse\/ours\/short\/|parse\/ours\/300digits$|parse\/ours\/1E-4950$)/) {
            mixA += a; mixB += b
        }
    }
    row("whole \"Sumuj\", both cases", sumA, sumB)
    row("short operands, all six", shortA, shortB)
    row("the mix: \"Sumuj\", short, 300 digits, 1E-4950", mixA, mixB)
}' "$json"
