# Sourced by tools/run, tools/test-all and the stages: installs the Debian
# packages named in "$@" that are missing (a name may also be a package file,
# ./x.deb, which needs no package lists). as_root runs a command as root:
# directly when the script already is, else through sudo; every stage that
# needs root (apt-get, localedef) goes through it.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Another install may hold the package manager's locks (unattended-upgrades
# does after boot, other builds on a shared machine): every apt-get here
# waits for them, for at most this many seconds, and says that it waits.
KALKULATOR_DPKG_LOCK_TIMEOUT=${KALKULATOR_DPKG_LOCK_TIMEOUT:-600}

# The processes holding a lock of apt or dpkg, as "PID (NAME) on LOCK"; none
# when free. Both take fcntl locks, which /proc/locks lists by inode.
dpkg_lock_holders() {
  local lock inode
  for lock in /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock \
              /var/cache/apt/archives/lock; do
    inode=$(stat -c %i "$lock" 2>/dev/null) || continue
    awk -v inode="$inode" -v lock="$lock" '$2 != "->" {
        n = split($6, id, ":")
        if (n == 3 && id[3] == inode) print $5 " on " lock
      }' /proc/locks 2>/dev/null |
      while read -r pid rest; do
        echo "$pid ($(cat "/proc/$pid/comm" 2>/dev/null || echo '?')) $rest"
      done || true
  done
  return 0
}

# apt-get "$@" as root, without questions, after the locks are free (or the
# bound has passed); apt-get itself waits the same bound for the dpkg lock,
# in case another install takes it in between.
apt_get() {
  local holders waited=0
  holders=$(dpkg_lock_holders)
  if [ -n "$holders" ]; then
    echo "deps.sh: waiting for the package manager's lock (at most ${KALKULATOR_DPKG_LOCK_TIMEOUT} s), held by: ${holders//$'\n'/, }"
    while [ -n "$holders" ] && [ "$waited" -lt "$KALKULATOR_DPKG_LOCK_TIMEOUT" ]; do
      sleep 1
      waited=$((waited + 1))
      holders=$(dpkg_lock_holders)
    done
    [ -n "$holders" ] || echo "deps.sh: the lock is free after ${waited} s"
  fi
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout="$KALKULATOR_DPKG_LOCK_TIMEOUT" "$@"
}

# Whether package P is installed for this machine. A name without an
# architecture means the machine's own (or one for every architecture):
# the Pi stages' arm64 and armhf copies of a package do not count.
# (Read whole before matching: a grep that stops early would end dpkg-query
# by SIGPIPE, a failure under pipefail.)
deps_arch=$(dpkg --print-architecture)
deps_installed() {
  local arch=$deps_arch found
  [[ "$1" != *:* ]] || arch=${1##*:}
  found=$(dpkg-query -W -f='${Status} ${Architecture}\n' "$1" 2>/dev/null) || true
  grep -qxE "install ok installed ($arch|all)" <<<"$found"
}

need=()
need_lists=false
for p in "$@"; do
  if [[ "$p" == */*.deb ]]; then
    need+=("$p")
    continue
  fi
  deps_installed "$p" || { need+=("$p"); need_lists=true; }
done
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}"
  if "$need_lists"; then apt_get update -qq; fi
  apt_get install -y -qq --no-install-recommends "${need[@]}"
fi
