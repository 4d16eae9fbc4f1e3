# Sourced by the stages that start programs, servers and package managers:
# every process the stage starts inherits a mark, and any still alive when
# the stage ends fails it (ended first, so that none outlives it).
#
#   source tools/stage-processes.sh
#   mark_stage_processes NAME      # NAME prefixes the stage's messages
#   trap end_marked_processes EXIT # or call it last in your own trap
mark_stage_processes() {
  KALKULATOR_STAGE_NAME=$1
  export KALKULATOR_STAGE_MARK="$1-$$-$RANDOM"
}
marked_processes() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}; pid=${pid%/environ}
    [ "$pid" != $$ ] && [ "$pid" != "$BASHPID" ] || continue
    grep -qsz -x "KALKULATOR_STAGE_MARK=$KALKULATOR_STAGE_MARK" "$environ" || continue
    # A zombie has ended; only its parent (perhaps init) has yet to reap it.
    [ "$(sed 's/.*) \(.\).*/\1/' "/proc/$pid/stat" 2>/dev/null)" = Z ] || echo "$pid"
  done
  return 0
}
end_marked_processes() {
  local left tries=50
  # One may be on its way out as the stage ends (a launcher such as
  # dbus-launch exits after forking its daemon): polled for up to 5 s
  # before anything left counts as left running.
  left=$(marked_processes)
  while [ -n "$left" ] && [ $((tries -= 1)) -gt 0 ]; do
    sleep 0.1
    left=$(marked_processes)
  done
  if [ -z "$left" ]; then
    echo "no process started by this stage is left running"
    return
  fi
  echo "$KALKULATOR_STAGE_NAME: processes started by this stage were still running at its end:" >&2
  ps -o pid=,args= -p "${left//$'\n'/,}" >&2 || true
  kill -KILL $left 2>/dev/null || true
  exit 1
}
