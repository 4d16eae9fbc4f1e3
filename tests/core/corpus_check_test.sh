#!/usr/bin/env bash
# tools/corpus-check.sh against ports that are wrong on purpose: each must
# fail it, and calc-eval against itself must pass. Also the corpus itself:
# the same seed gives the same lines, another seed others, every command
# calc-eval lists appears. Usage: corpus_check_test.sh CALC-EVAL SOURCE-DIR
set -euo pipefail
eval_bin=$1
tools=$2/tools
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export CORPUS_LINES=3000 CORPUS_SEED=5
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# Each wrong port is calc-eval with its answers spoilt one way.
cat >"$tmp/port" <<SCRIPT
#!/usr/bin/env bash
set -o pipefail
case "\$WRONG" in
  none) exec "$eval_bin" "\$@" ;;
  one-answer) "$eval_bin" "\$@" | sed '1234s/\$/0/' ;;
  one-kind) "$eval_bin" "\$@" | sed '2345s/^text/error/' ;;
  short) "$eval_bin" "\$@" | head -n 2999 ;;
  status) "$eval_bin" "\$@"; exit 3 ;;
  silent) cat >/dev/null ;;
esac
SCRIPT
chmod +x "$tmp/port"

status=0
WRONG=none bash "$tools/corpus-check.sh" "$eval_bin" "$tmp/port" >"$tmp/out" 2>&1 || status=$?
[ "$status" -eq 0 ] && grep -q 'every answer identical' "$tmp/out" ||
  fail "calc-eval against itself: status $status: $(cat "$tmp/out")"
for wrong in one-answer one-kind short status silent; do
  status=0
  WRONG=$wrong bash "$tools/corpus-check.sh" "$eval_bin" "$tmp/port" >"$tmp/out" 2>&1 || status=$?
  [ "$status" -ne 0 ] || fail "a port with $wrong wrong passed: $(cat "$tmp/out")"
done
# The first difference is shown with its input line.
status=0
WRONG=one-answer bash "$tools/corpus-check.sh" "$eval_bin" "$tmp/port" >"$tmp/out" 2>&1 || status=$?
python3 "$tools/gen_corpus.py" --calc-eval "$eval_bin" --seed 5 --lines 3000 --sep , | sed -n 1234p >"$tmp/line"
grep -qF "$(cat "$tmp/line")" "$tmp/out" || fail "the differing input line is not shown: $(cat "$tmp/out")"

# The kept corpus: the second check takes it and the reference's answers
# from the cache and still tells a wrong port; another reference program
# never gets the first one's answers. The cache's folder may be named from
# where the check runs.
cache=$tmp/cache
for round in first second; do
  status=0
  (cd "$tmp" && CORPUS_CACHE=cache WRONG=none bash "$tools/corpus-check.sh" "$eval_bin" \
    "$tmp/port") >"$tmp/out" 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "calc-eval against itself with the cache ($round): $(cat "$tmp/out")"
done
grep -q 'answers from' "$tmp/out" || fail "the second check did not take the kept corpus"
status=0
CORPUS_CACHE=$cache WRONG=one-kind bash "$tools/corpus-check.sh" "$eval_bin" "$tmp/port" \
  >"$tmp/out" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "a wrong port passed against the kept answers: $(cat "$tmp/out")"
cat >"$tmp/reference" <<SCRIPT
#!/usr/bin/env bash
[ "\$1" = --list-commands ] && exec "$eval_bin" "\$@"
"$eval_bin" "\$@" | sed '77s/\$/0/'
SCRIPT
chmod +x "$tmp/reference"
status=0
CORPUS_CACHE=$cache WRONG=none bash "$tools/corpus-check.sh" "$tmp/reference" "$tmp/port" \
  >"$tmp/out" 2>&1 || status=$?
[ "$status" -ne 0 ] && grep -q 'answers differ' "$tmp/out" ||
  fail "another reference was given the kept answers: $(cat "$tmp/out")"

python3 "$tools/gen_corpus.py" --calc-eval "$eval_bin" --seed 7 --lines 20000 --sep . >"$tmp/a"
python3 "$tools/gen_corpus.py" --calc-eval "$eval_bin" --seed 7 --lines 20000 --sep . >"$tmp/b"
python3 "$tools/gen_corpus.py" --calc-eval "$eval_bin" --seed 8 --lines 20000 --sep . >"$tmp/c"
cmp -s "$tmp/a" "$tmp/b" || fail "the same seed gave two corpora"
! cmp -s "$tmp/a" "$tmp/c" || fail "two seeds gave the same corpus"
buttons=$(cut -f1 "$tmp/a" | sort -u | tr '\n' ' ')
commands=$("$eval_bin" --list-commands | cut -f1)
[ -n "$commands" ] || fail "calc-eval lists no commands"
for b in $commands; do
  [[ " $buttons" == *" $b "* ]] || fail "the corpus never presses $b"
done
"$eval_bin" --sep . <"$tmp/a" >/dev/null || fail "calc-eval refused a line of the corpus"

[ "$fails" -eq 0 ] || exit 1
echo "corpus-check finds every wrong port; the corpus is seeded and presses every button"
