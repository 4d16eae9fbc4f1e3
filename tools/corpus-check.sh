#!/usr/bin/env bash
# A port's calc-eval against the x86-64 hardware build's on a seeded random
# corpus (tools/gen_corpus.py), once with each decimal separator: every answer
# must be the same byte for byte. The first differences are printed with
# their input lines.
#   corpus-check.sh REFERENCE_CALC_EVAL PORT_CALC_EVAL...
# (the port's program with any emulator before it). CORPUS_LINES lines per
# separator (default 500000), CORPUS_SEED (default 11).
set -euo pipefail
reference=$1
shift
port=("$@")
lines=${CORPUS_LINES:-500000}
seed=${CORPUS_SEED:-11}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name -> separator; each corpus has its own seed.
declare -A separator=([comma]=, [point]=.)
declare -A offset=([comma]=0 [point]=1)

# Runs "$@" in the background with its output in $work/$name.status.
started=()
start() {
  local name=$1
  shift
  { local t0=$EPOCHREALTIME status=0; "$@" || status=$?; echo "$status" >"$work/$name.status"
    echo "$t0 $EPOCHREALTIME" >"$work/$name.time"; } &
  started+=("$name")
}
finish() {
  wait
  local name
  for name in "${started[@]}"; do
    if [ "$(cat "$work/$name.status")" != 0 ]; then
      echo "corpus-check: $name ended with status $(cat "$work/$name.status")" >&2
      exit 1
    fi
  done
  started=()
}

for name in comma point; do
  start "generate-$name" bash -c 'python3 "$1" --seed "$2" --lines "$3" --sep "$4" >"$5"' _ \
    "$here/gen_corpus.py" "$((seed + offset[$name]))" "$lines" "${separator[$name]}" "$work/$name.in"
done
finish
for name in comma point; do
  start "reference-$name" bash -c '"$1" --sep "$2" <"$3" >"$4"' _ \
    "$reference" "${separator[$name]}" "$work/$name.in" "$work/$name.ref"
  start "port-$name" bash -c 'in=$1 out=$2; shift 2; "$@" --sep "$0" <"$in" >"$out"' \
    "${separator[$name]}" "$work/$name.in" "$work/$name.out" "${port[@]}"
done
finish

for name in comma point; do
  answered=$(wc -l <"$work/$name.ref")
  [ "$answered" -eq "$lines" ] ||
    { echo "corpus-check: the reference answered $answered of $lines $name lines" >&2; exit 1; }
  if ! cmp -s "$work/$name.ref" "$work/$name.out"; then
    echo "corpus-check: answers differ ($name corpus, seed $((seed + offset[$name])));" \
      "input, reference answer, port answer:" >&2
    paste "$work/$name.in" "$work/$name.ref" "$work/$name.out" |
      awk -F'\t' '$(NF-3) != $(NF-1) || $(NF-2) != $NF' | head -n 20 >&2
    echo "corpus-check: $(diff "$work/$name.ref" "$work/$name.out" | grep -c '^<') lines differ" >&2
    exit 1
  fi
done
# Each program's own time on its corpus (the four ran side by side).
seconds() { awk '{ printf "%.1f", $2 - $1 }' "$work/$1.time"; }
echo "corpus-check: $((2 * lines)) commands (seeds $seed, $((seed + 1))), every answer identical;" \
  "seconds per corpus (comma, point): reference $(seconds reference-comma), $(seconds reference-point);" \
  "port $(seconds port-comma), $(seconds port-point)"
