#!/usr/bin/env bash
# calc-eval as a program: its options, its exit status on read and write
# failures (a closed pipe, a full device, a closed output, a directory as
# input) and, unless it is built with a sanitizer (whose shadow memory needs
# an unlimited address space) or run by an emulator (which maps its own code
# buffers beyond any such limit), its memory: under an address-space limit
# far below the input's size it answers an input of many long lines, and a
# line longer than the memory left is reported, not a crash.
# Under node (a WebAssembly build) a closed output cannot be seen: node opens
# /dev/null in its place before the program starts.
# Usage: calc_eval_cli.sh CALC-EVAL [sanitized|emulated|node]
set -euo pipefail
eval_bin=$1
unlimited=${2:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# Runs calc-eval with the input from $input (a file) and the arguments
# given; sets status, out and err.
input=$tmp/input
run() {
  status=0
  "$eval_bin" "$@" <"$input" >"$tmp/out" 2>"$tmp/err" || status=$?
  out=$(cat "$tmp/out")
  err=$(cat "$tmp/err")
}
expect() {  # what status stdout-pattern stderr-pattern
  [ "$status" -eq "$2" ] || fail "$1: status $status, expected $2 (stderr: $err)"
  [[ "$out" == $3 ]] || fail "$1: stdout '$out' does not match '$3'"
  [[ "$err" == $4 ]] || fail "$1: stderr '$err' does not match '$4'"
}

printf 'Button1\t1\t2\n' >"$input"
run --help
expect "--help" 0 'usage: calc-eval*--sep C*' ''
run --nonsense
expect "an unknown option" 2 '' 'calc-eval: unknown option*usage:*'
run --sep
expect "--sep without its character" 2 '' 'calc-eval: --sep needs a character*'
run --sep ',,'
expect "--sep with two characters" 2 '' 'calc-eval: --sep takes exactly one character*'

# Every character that would make an answer or an operand read two ways.
for sep in 0 5 9 E e + - ' ' $'\t' $'\x1b' $'\x7f' '\' '$' x X A f $'\u00a0' $'\u200b'; do
  run --sep "$sep"
  expect "--sep '$sep'" 2 '' 'calc-eval: --sep cannot be *: answers and operands would read two ways*'
done
printf 'Button1\t1\t2,5\nButton1\t1\t2.5\nButton1\t1\t2\u066b5\n' >"$input"
for sep in , . $'\u066b'; do
  run --sep "$sep"
  expect "--sep '$sep'" 0 "*text	3${sep}5*" ''
done

# The command list: one line per command, each read as calc-eval reads a
# line of input (a button it knows, fields in order, what it answers).
run --list-commands
expect "--list-commands" 0 'Button1	Sumuj	1,2	number	real*' ''
list=$out
printf '%s\n' "$list" | grep -qx 'Button15	Potega	1,2	number	whole' || fail "--list-commands: Potega's row"
printf '%s\n' "$list" | grep -qx 'Button20	PoleTrapezu	1,2,3	number	real' || fail "--list-commands: the trapezium's row"
printf '%s\n' "$list" | grep -qx 'SpeedButton9	PodzielnePrzez10	1	verdict	whole' || fail "--list-commands: a verdict's row"
bad=$(printf '%s\n' "$list" | grep -Evx '[A-Za-z0-9]+	[A-Za-z0-9]+	[123](,[123]){0,2}	(number|verdict)	(real|whole)' || true)
[ -z "$bad" ] || fail "--list-commands: lines out of form: $bad"
cut -f1 <<<"$list" | sed 's/$/\t1\t2\t3/' >"$input"
run --sep ,
[ "$status" -eq 0 ] && [ "$(wc -l <<<"$out")" -eq "$(wc -l <<<"$list")" ] ||
  fail "the listed buttons as input: status $status, $(wc -l <<<"$out") answers for $(wc -l <<<"$list") commands ($err)"

# Read and write failures, of the answers and of what the options print.
printf 'Button1\t1\t2\n' >"$input"
for case in "answers|--sep ,|the answers" "usage|--help|the usage" "command list|--list-commands|the commands"; do
  IFS='|' read -r what args written <<<"$case"
  status=0
  # shellcheck disable=SC2086
  "$eval_bin" $args <"$input" >/dev/full 2>"$tmp/err" || status=$?
  out= err=$(cat "$tmp/err")
  expect "$what to /dev/full" 2 '' "calc-eval: cannot write $written: No space left on device"
  if [ "$unlimited" != node ]; then
    status=0
    # shellcheck disable=SC2086
    "$eval_bin" $args <"$input" 2>"$tmp/err" >&- || status=$?
    err=$(cat "$tmp/err")
    expect "$what to a closed output" 2 '' "calc-eval: cannot write $written: Bad file descriptor"
  fi
done
status=0
"$eval_bin" --sep , </ >"$tmp/out" 2>"$tmp/err" || status=$?
out=$(cat "$tmp/out") err=$(cat "$tmp/err")
expect "a directory as input" 2 '' 'calc-eval: cannot read the input: Is a directory'
# More answers than a pipe holds, to a reader that never reads: the writes
# fail once it is gone, whatever the timing.
awk 'BEGIN { for (i = 0; i < 100000; i++) print "Button1\t1\t2" }' >"$input"
{
  status=0
  "$eval_bin" --sep , <"$input" 2>"$tmp/err" || status=$?
  echo "$status" >"$tmp/status"
} | true
status=$(cat "$tmp/status") out= err=$(cat "$tmp/err")
expect "a closed pipe" 2 '' 'calc-eval: cannot write the answers: Broken pipe'

if [ -n "$unlimited" ]; then
  echo "memory limits not checked: calc-eval $unlimited needs an unlimited address space"
else
  limit_kib=$((100 * 1024))
  # 150 lines of 1 MB each (150 MB) under a 100 MB address space.
  { printf 'Button1\t'; head -c 1000000 /dev/zero | tr '\0' 0; printf '1\t2'; } >"$tmp/line"
  for _ in $(seq 150); do cat "$tmp/line"; echo; done >"$input"
  status=0
  (ulimit -v "$limit_kib" && exec "$eval_bin" --sep , <"$input" >"$tmp/out" 2>"$tmp/err") || status=$?
  out=$(sort -u "$tmp/out") err=$(cat "$tmp/err")
  expect "150 MB of input under a 100 MB limit" 0 'text	3' ''
  [ "$(wc -l <"$tmp/out")" -eq 150 ] || fail "150 MB of input: $(wc -l <"$tmp/out") answers"
  # A 200 MB line cannot be held: reported, and the line after it answered.
  { head -c 200000000 /dev/zero | tr '\0' A; printf '\nButton1\t1\t2\n'; } >"$input"
  status=0
  (ulimit -v "$limit_kib" && exec "$eval_bin" --sep , <"$input" >"$tmp/out" 2>"$tmp/err") || status=$?
  out=$(cat "$tmp/out") err=$(cat "$tmp/err")
  expect "a 200 MB line under a 100 MB limit" 2 'text	3' 'line 1: out of memory*'
fi

[ "$fails" -eq 0 ] || exit 1
echo "calc-eval's options, failures and memory behave"
