# Sourced by the scripts that install or remove a kalkulator package
# system-wide: holds /tmp/kalkulator-package.lock until the script ends, so
# that two of them never install, run and remove the package at once.
#
#   source tools/package-lock.sh
#   package_lock          # returns once the lock is held
#
# A caller that already holds it (flock /tmp/kalkulator-package.lock
# ./tools/test-all) passes its open lock file down: taking the lock through
# that inherited descriptor returns at once, where opening the file again
# would wait for the caller forever.
KALKULATOR_PACKAGE_LOCK=${KALKULATOR_PACKAGE_LOCK:-/tmp/kalkulator-package.lock}

package_lock() {
  local fd
  for fd in /proc/$$/fd/*; do
    if [ "$(readlink "$fd" 2>/dev/null)" = "$KALKULATOR_PACKAGE_LOCK" ]; then
      flock "${fd##*/}"
      return
    fi
  done
  exec {KALKULATOR_PACKAGE_LOCK_FD}>>"$KALKULATOR_PACKAGE_LOCK"
  if ! flock -n "$KALKULATOR_PACKAGE_LOCK_FD"; then
    echo "waiting for $KALKULATOR_PACKAGE_LOCK (another run installs a kalkulator package)"
    flock -w "${KALKULATOR_PACKAGE_LOCK_SECONDS:-3600}" "$KALKULATOR_PACKAGE_LOCK_FD" || {
      echo "package_lock: $KALKULATOR_PACKAGE_LOCK still held after" \
        "${KALKULATOR_PACKAGE_LOCK_SECONDS:-3600} s" >&2
      return 1
    }
  fi
}
