#!/usr/bin/env bash
# The calc-eval binary itself on the golden tables: feeds the first four
# columns, compares its output with the last two, and checks that a bad line
# is reported with its number and exit status 2 while the others are answered.
# Usage: golden_eval.sh DATA_DIR CALC_EVAL... (a cross build puts its emulator
# before the program).
set -euo pipefail
data=$1
shift
eval_bin=("$@")
for table in "$data"/commands_*.tsv; do
  sep=$(grep -m1 $'^#separator\t' "$table" | cut -f2)
  diff <(grep -v '^#' "$table" | cut -f5-6) \
       <(grep -v '^#' "$table" | cut -f1-4 | "${eval_bin[@]}" --sep "$sep")
done
set +e
out=$(printf 'Button1\t1\t2\nNoSuchButton\t1\nButton3\t5\t7\nButton1\t\\q\n' | "${eval_bin[@]}" --sep , 2>/tmp/calc-eval-err.$$)
status=$?
set -e
err=$(cat /tmp/calc-eval-err.$$); rm -f /tmp/calc-eval-err.$$
[ "$status" -eq 2 ] || { echo "exit status $status, expected 2"; exit 1; }
[ "$out" = $'text\t3\ntext\t-2' ] || { echo "unexpected output: $out"; exit 1; }
grep -q '^line 2: ' <<<"$err" && grep -q '^line 4: ' <<<"$err" || { echo "stderr: $err"; exit 1; }
echo "calc-eval agrees with the golden tables"
