#!/usr/bin/env bash
# calc-eval's --sep with separators beyond ASCII, as a user types them: each
# must be taken whole and used both ways (2<sep>5 + 4 gives 6<sep>5), and
# one it cannot take must be refused, not replaced by something else.
# Usage: calc_eval_separators.sh CALC-EVAL [RUNNER...]; a cross build names
# its emulator as the runner (Windows programs get their arguments in a code
# page that holds few of these).
set -euo pipefail
eval_bin=$1
shift
runner=("$@")
fails=0
for sep in , . "'" $'\xd9\xab' $'\xc2\xb7' $'\xe2\x80\xa4' $'\xc3\xb7' $'\xe3\x80\x82'; do
  # U+066B Arabic decimal separator, U+00B7 middle dot, U+2024 one dot
  # leader, U+00F7 division sign, U+3002 ideographic full stop.
  got=$(printf 'Button1\t2%s5\t4\n' "$sep" | "${runner[@]}" "$eval_bin" --sep "$sep" 2>&1) || true
  want=$(printf 'text\t6%s5' "$sep")
  if [ "$got" != "$want" ]; then
    echo "FAIL: --sep '$sep': got '$got', want '$want'"
    fails=$((fails + 1))
  fi
done
# Outside the Basic Multilingual Plane: refused with status 2.
status=0
printf 'Button1\t1\t2\n' | "${runner[@]}" "$eval_bin" --sep $'\xf0\x9f\x98\x80' >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || { echo "FAIL: a separator outside 16 bits gave status $status, want 2"; fails=$((fails + 1)); }
[ "$fails" -eq 0 ] || exit 1
echo "calc-eval takes every separator whole"
