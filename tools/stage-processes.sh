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
    grep -qsz -x "KALKULATOR_STAGE_MARK=$KALKULATOR_STAGE_MARK" "$environ" && echo "$pid"
  done
  return 0
}
end_marked_processes() {
  local left
  left=$(marked_processes)
  if [ -z "$left" ]; then
    echo "no process started by this stage is left running"
    return
  fi
  echo "$KALKULATOR_STAGE_NAME: processes started by this stage were still running at its end:" >&2
  ps -o pid=,args= -p "${left//$'\n'/,}" >&2 || true
  kill -KILL $left 2>/dev/null || true
  exit 1
}
