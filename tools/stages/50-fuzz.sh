# The libFuzzer targets of the core, built by Clang with ASan and UBSan, each
# run for a short while on a copy of its seed corpus. A crash, a sanitizer
# report, a hang (-timeout), a leak or a broken property fails the stage and
# leaves the input under "$BUILD-fuzz/artifacts/". docs/fuzzing.md has the
# longer run.
set -euo pipefail
dir="$BUILD-fuzz"
seconds="${FUZZ_SECONDS:-15}"
targets=(text_to_real text_to_integer result_text command)
cmake --preset fuzz -B "$dir"
cmake --build "$dir" -j"$JOBS" --target "${targets[@]/#/fuzz_}"
mkdir -p "$dir/artifacts"
# Each target runs on one core for its whole time: as many side by side as
# there are jobs, each leaving its exit status beside its log.
fuzz() {
  local target=$1 corpus="$dir/corpus/$1" log="$dir/fuzz-$1.log" status=0
  rm -rf "$corpus"
  mkdir -p "$corpus"
  cp tests/fuzz/corpus/"$target"/* "$corpus"/
  "$dir/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -max_len=8192 \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target-" \
    "$corpus" >"$log" 2>&1 || status=$?
  echo "$status" >"$log.status"
}
for target in "${targets[@]}"; do
  rm -f "$dir/fuzz-$target.log.status"
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  fuzz "$target" &
done
wait
failed=0
for target in "${targets[@]}"; do
  log="$dir/fuzz-$target.log"
  if [ "$(cat "$log.status" 2>/dev/null)" = 0 ]; then
    echo "fuzz_$target: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$log")"
  else
    tail -n 60 "$log"
    echo "fuzz_$target found a fault; the input is in $dir/artifacts/"
    failed=1
  fi
done
exit "$failed"
