#!/usr/bin/env bash
# The calc-eval binary itself on the golden tables: feeds the first four
# columns, compares its output with the rest, and checks that a bad line is
# reported with its number and exit status 2 while the others are answered.
# As in the GoogleTest runner, the separator is a full stop until a line
# "#separator<TAB>C" sets it for the lines after it; other lines starting
# with # and empty lines are skipped.
# Usage: golden_eval.sh DATA-FOLDER CALC-EVAL... (a cross build puts its
# emulator before the program).
set -euo pipefail
data=$1
shift
eval_bin=("$@")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for table in "$data"/commands_*.tsv; do
  rm -f "$tmp"/section-*
  # One input file per run of lines under the same separator, numbered in
  # order, each with the separator in force for it.
  awk -F'\t' -v dir="$tmp" '
    BEGIN { n = 0; sep = "." }
    /^#separator\t/ { sep = substr($0, length($0)); opened = 0; next }
    /^#/ || $0 == "" { next }
    !opened { n++; opened = 1; f = sprintf("%s/section-%04d", dir, n); printf "%s", sep > (f ".sep") }
    { print > (f ".tsv") }
  ' "$table"
  sections=("$tmp"/section-*.tsv)
  [ -e "${sections[0]}" ] || { echo "${table##*/} holds no cases"; exit 1; }
  for section in "${sections[@]}"; do
    sep=$(cat "${section%.tsv}.sep")
    if ! diff <(cut -f5- "$section") <(cut -f1-4 "$section" | "${eval_bin[@]}" --sep "$sep"); then
      echo "${table##*/}: calc-eval disagrees with the lines under separator '$sep'"
      exit 1
    fi
  done
done

status=0
printf 'Button1\t1\t2\nNoSuchButton\t1\nButton3\t5\t7\nButton1\t\\q\n' |
  "${eval_bin[@]}" --sep , >"$tmp/out" 2>"$tmp/err" || status=$?
out=$(cat "$tmp/out")
err=$(cat "$tmp/err")
[ "$status" -eq 2 ] || { echo "exit status $status, expected 2"; exit 1; }
[ "$out" = $'text\t3\ntext\t-2' ] || { echo "unexpected output: $out"; exit 1; }
grep -q '^line 2: ' <<<"$err" && grep -q '^line 4: ' <<<"$err" || { echo "stderr: $err"; exit 1; }
echo "calc-eval agrees with the golden tables"
