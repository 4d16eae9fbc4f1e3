#!/usr/bin/env bash
# A port's calc-eval against the x86-64 hardware build's on a seeded random
# corpus (tools/gen_corpus.py, over the commands the reference lists), once
# with each decimal separator: every answer must be the same byte for byte. The first differences are printed with
# their input lines.
#   corpus-check.sh REFERENCE_CALC_EVAL PORT_CALC_EVAL...
# (the port's program with any emulator before it). CORPUS_LINES lines per
# separator (default 500000), CORPUS_SEED (default 11). With CORPUS_CACHE
# naming a folder, the corpus and the reference's answers are kept there and
# reused by every later check with the same reference program, generator,
# seed and length: the ports of one CI run generate and answer it once.
set -euo pipefail
reference=$1
shift
port=("$@")
lines=${CORPUS_LINES:-500000}
seed=${CORPUS_SEED:-11}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
store=
if [ -n "${CORPUS_CACHE:-}" ]; then
  CORPUS_CACHE=$(realpath -m "$CORPUS_CACHE")
  key=$({ sha256sum <"$(command -v "$reference")"; sha256sum <"$here/gen_corpus.py"
          echo "$seed $lines"; } | sha256sum | cut -c1-16)
  store=$CORPUS_CACHE/$key
  if [ -f "$store/complete" ]; then
    echo "corpus-check: the corpus and the reference's answers from $store"
  else
    store_new=$store
    store=
  fi
fi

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

if [ -n "$store" ]; then
  for name in comma point; do
    ln -s "$store/$name.in" "$work/$name.in"
    ln -s "$store/$name.ref" "$work/$name.ref"
  done
else
  for name in comma point; do
    start "generate-$name" bash -c 'python3 "$1" --calc-eval "$2" --seed "$3" --lines "$4" --sep "$5" >"$6"' _ \
      "$here/gen_corpus.py" "$reference" "$((seed + offset[$name]))" "$lines" "${separator[$name]}" \
      "$work/$name.in"
  done
  finish
fi
for name in comma point; do
  [ -n "$store" ] || start "reference-$name" bash -c '"$1" --sep "$2" <"$3" >"$4"' _ \
    "$reference" "${separator[$name]}" "$work/$name.in" "$work/$name.ref"
  start "port-$name" bash -c 'in=$1 out=$2; shift 2; "$@" --sep "$0" <"$in" >"$out"' \
    "${separator[$name]}" "$work/$name.in" "$work/$name.out" "${port[@]}"
done
finish

for name in comma point; do
  answered=$(wc -l <"$work/$name.ref")
  [ "$answered" -eq "$lines" ] ||
    { echo "corpus-check: the reference answered $answered of $lines $name lines" >&2; exit 1; }
done
# Kept only once the reference has answered every line; a folder appears
# whole or not at all.
if [ -n "${store_new:-}" ]; then
  mkdir -p "$CORPUS_CACHE"
  fresh=$(mktemp -d "$CORPUS_CACHE/.new.XXXXXX")
  cp "$work"/{comma,point}.{in,ref} "$fresh/"
  touch "$fresh/complete"
  mv -T "$fresh" "$store_new" 2>/dev/null || rm -rf "$fresh"
  # One reference per run: the answers of earlier references go.
  find "$CORPUS_CACHE" -mindepth 1 -maxdepth 1 -type d ! -name "${store_new##*/}" \
    ! -name '.new.*' -exec rm -rf {} +
fi
for name in comma point; do
  if ! cmp -s "$work/$name.ref" "$work/$name.out"; then
    echo "corpus-check: answers differ ($name corpus, seed $((seed + offset[$name])));" \
      "input, reference answer, port answer:" >&2
    paste "$work/$name.in" "$work/$name.ref" "$work/$name.out" |
      awk -F'\t' '$(NF-3) != $(NF-1) || $(NF-2) != $NF' | head -n 20 >&2
    echo "corpus-check: $(diff "$work/$name.ref" "$work/$name.out" | grep -c '^<') lines differ" >&2
    exit 1
  fi
done
# Each program's own time on its corpus (they ran side by side); a reference
# whose answers came from the cache did not run.
seconds() {
  if [ -f "$work/$1.time" ]; then awk '{ printf "%.1f", $2 - $1 }' "$work/$1.time"; else printf 'cached'; fi
}
echo "corpus-check: $((2 * lines)) commands (seeds $seed, $((seed + 1))), every answer identical;" \
  "seconds per corpus (comma, point): reference $(seconds reference-comma), $(seconds reference-point);" \
  "port $(seconds port-comma), $(seconds port-point)"
