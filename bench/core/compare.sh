#!/bin/sh
# Runs core_bench once and prints the table of ratios against the standard
# library, with the targets, as Markdown.
#
# usage: bench/core/compare.sh [path/to/core_bench] [benchmark options...]
set -eu
bin=${1:-build-bench/bench/core/core_bench}
[ $# -gt 0 ] && shift
json=$(mktemp)
log=$(mktemp)
trap 'rm -f "$json" "$log"' EXIT
if ! "$bin" --benchmark_format=json "$@" >"$json" 2>"$log"; then
    cat "$log" >&2
    exit 1
fi

# The JSON reporter writes one field per line: "key": value,
awk '
function ns(value, unit) {
    if (unit == "us") return value * 1e3
    if (unit == "ms") return value * 1e6
    if (unit == "s") return value * 1e9
    return value + 0
}
function met(ok) { return ok ? "yes" : "**no**" }
function ratio(a, b) { return b > 0 ? a / b : 0 }
function row(what, a, b, figure, target) { printf "| %s | %s | %s | %s | %s |\n", what, a, b, figure, target }
function value(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line }
/^ *"name":/ { name = value($0); order[++n] = name }
/^ *"real_time":/ { time = value($0) }
/^ *"time_unit":/ { t[name] = ns(time, value($0)) }
/^ *"s_per_char":/ { perChar[name] = value($0) * 1e9 }
END {
    print "| Measure | Ours (ns) | Reference (ns) | Ratio or figure | Target |"
    print "|---|---|---|---|---|"
    # Text to real: each typed operand against from_chars, and the sums.
    for (i = 1; i <= n; ++i) {
        if (order[i] !~ /^parse\/ours\//) continue
        c = substr(order[i], 12)
        fc = t["parse/from_chars/" c]; sl = t["parse/strtold/" c]
        allOurs += t[order[i]]; allStrtold += sl
        if (c ~ /^short\//) {
            shortOurs += t[order[i]]; shortFc += fc
            row("text to real " substr(c, 7) ": ours / from_chars", sprintf("%.1f", t[order[i]]),
                sprintf("%.1f", fc), sprintf("%.2f", ratio(t[order[i]], fc)), "")
        } else {
            row("text to real " c ": ours / strtold", sprintf("%.1f", t[order[i]]),
                sprintf("%.1f", sl), sprintf("%.3f", ratio(t[order[i]], sl)), "")
        }
    }
    r = ratio(shortOurs, shortFc)
    row("**short operands, sum: ours / from_chars**", sprintf("%.1f", shortOurs),
        sprintf("%.1f", shortFc), sprintf("%.2f", r), "<= 1.0: " met(r <= 1.0))
    r = ratio(allOurs, allStrtold)
    row("**whole mix, sum: ours / strtold**", sprintf("%.1f", allOurs),
        sprintf("%.1f", allStrtold), sprintf("%.3f", r), "<= 0.2: " met(r <= 0.2))
    # Result text, per double.
    for (i = 1; i <= n; ++i) {
        if (order[i] !~ /^format\/ours\//) continue
        c = substr(order[i], 13)
        count = c ~ /^random[0-9]+$/ ? substr(c, 7) + 0 : 1
        o = t[order[i]] / count; tc = t["format/to_chars/" c] / count
        r = ratio(o, tc)
        row("result text " c ": ours / to_chars, per double", sprintf("%.1f", o),
            sprintf("%.1f", tc), sprintf("%.2f", r), "<= 0.8: " met(r <= 0.8))
    }
    for (i = 1; i <= n; ++i) {
        if (order[i] ~ /^command\//)
            row("whole basic command " substr(order[i], 9), sprintf("%.1f", t[order[i]]), "",
                sprintf("%.1f ns", t[order[i]]), "< 200 ns: " met(t[order[i]] < 200))
    }
    for (i = 1; i <= n; ++i) {
        if (order[i] !~ /^power\//) continue
        exception = order[i] ~ /overflow/
        row("Potega " substr(order[i], 7), sprintf("%.1f", t[order[i]]), "",
            sprintf("%.1f ns", t[order[i]]),
            exception ? "(ends in EOverflow: the C++ throw included)" : "< 1 us: " met(t[order[i]] < 1000))
    }
    for (i = 1; i <= n; ++i) {
        if (order[i] ~ /^long\//)
            row("10-million-character operand " substr(order[i], 6), sprintf("%.0f", t[order[i]]), "",
                sprintf("%.2f ns per character", perChar[order[i]]), "linear")
    }
}' "$json"
