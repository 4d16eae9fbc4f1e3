#!/usr/bin/env bash
# tools/deps.sh while another install holds the dpkg lock: it says that it
# waits, waits, and installs once the lock is free; past its bound it gives
# up with apt's own report and installs nothing. The lock is held for a few
# seconds only, by a small program taking the fcntl lock on
# /var/lib/dpkg/lock-frontend as apt and dpkg do; the package installed is
# a tiny one made here, so no package lists or network are needed, and it is
# removed again. Needs root (or sudo); changes the machine's packages, so
# it holds /tmp/kalkulator-package.lock as the package stages do.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/package-lock.sh
package_lock
tmp=$(mktemp -d)
chmod 755 "$tmp"  # apt reads the package file as its own user
package=kalkulator-lock-probe
holder_pid=
cleanup() {
  [ -z "$holder_pid" ] || kill "$holder_pid" 2>/dev/null || true
  source tools/deps.sh
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    apt_get remove -y -qq "$package" >/dev/null
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
installed() { dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; }

mkdir -p "$tmp/root/DEBIAN"
cat >"$tmp/root/DEBIAN/control" <<CONTROL
Package: $package
Version: 1.0
Architecture: all
Maintainer: Kalkulator <kalkulator@localhost>
Description: empty package of the dpkg lock test
CONTROL
deb=$tmp/${package}_1.0_all.deb
dpkg-deb --root-owner-group --build "$tmp/root" "$deb" >/dev/null
installed && fail "$package was installed before the test"

# Holds the lock for $1 seconds: "held" once it has it (after any other
# holder let it go), "released" after letting it go.
hold_lock() {
  python3 - "$1" >"$tmp/holder" <<'PY' &
import fcntl, os, sys, time
fd = os.open("/var/lib/dpkg/lock-frontend", os.O_RDWR | os.O_CREAT, 0o640)
fcntl.lockf(fd, fcntl.LOCK_EX)
print("held", flush=True)
time.sleep(float(sys.argv[1]))
os.close(fd)
print("released", flush=True)
PY
  holder_pid=$!
  for _ in $(seq 6000); do  # other installs may hold it first: up to 10 min
    grep -q '^held$' "$tmp/holder" && return
    kill -0 "$holder_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAIL: the lock holder never took the lock"
  exit 1
}

# Waits, then installs.
hold_lock 3
start=$SECONDS
status=0
out=$(bash -c 'set -euo pipefail; source tools/deps.sh "$1"' _ "$deb" 2>&1) || status=$?
took=$((SECONDS - start))
wait "$holder_pid" || true
holder_pid=
[ "$status" -eq 0 ] || fail "deps.sh failed while waiting for the lock (status $status): $out"
grep -q "^deps.sh: waiting for the package manager's lock (at most 600 s), held by: [0-9]* (python3) on /var/lib/dpkg/lock-frontend" <<<"$out" ||
  fail "deps.sh did not say that it waits, and for whom: $out"
grep -q '^released$' "$tmp/holder" || fail "deps.sh ended before the lock was let go"
[ "$took" -ge 2 ] || fail "deps.sh took $took s under a lock held for 3 s"
installed || fail "deps.sh did not install $package after the lock was free: $out"
echo "deps.sh waited ${took} s for a lock held 3 s, then installed: $(grep '^deps.sh' <<<"$out" | tr '\n' ' ')"

source tools/deps.sh
apt_get remove -y -qq "$package" >/dev/null
installed && fail "$package is still installed after its removal"

# Past its bound it gives up and installs nothing.
hold_lock 5
start=$SECONDS
status=0
out=$(KALKULATOR_DPKG_LOCK_TIMEOUT=1 bash -c 'set -euo pipefail; source tools/deps.sh "$1"' _ "$deb" 2>&1) ||
  status=$?
took=$((SECONDS - start))
[ "$status" -ne 0 ] || fail "deps.sh succeeded although the lock stayed held past its bound: $out"
grep -q "at most 1 s" <<<"$out" || fail "deps.sh did not say how long it waits: $out"
grep -q 'E: .*lock.*/var/lib/dpkg/lock-frontend' <<<"$out" || fail "apt's report of the held lock is missing: $out"
grep -q '^released$' "$tmp/holder" && fail "deps.sh waited past its bound of 1 s ($took s)"
installed && fail "$package was installed although the lock was held"
wait "$holder_pid" || true
holder_pid=
echo "deps.sh gave up after ${took} s under a bound of 1 s"

[ "$fails" -eq 0 ] || exit 1
echo "deps.sh waits for the dpkg lock, says so, and keeps its bound"
