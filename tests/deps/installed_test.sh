#!/usr/bin/env bash
# Which packages tools/deps.sh counts as installed, against a stand-in
# dpkg-query answering for a few packages: a name without an architecture
# needs the machine's own copy (or an "all" one), so the arm64 copy a Pi
# stage leaves behind does not stop the amd64 one being installed.
set -euo pipefail
cd "$(dirname "$0")/../.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat >"$tmp/dpkg" <<'SH'
#!/bin/sh
[ "$1" = --print-architecture ] && echo amd64
SH
# Lines of "PACKAGE|STATUS ARCHITECTURE", printed for the name asked (with
# ":ARCH", only that architecture's) as deps.sh's format asks for them.
cat >"$tmp/dpkg-query" <<'SH'
#!/bin/bash
name=${!#}
found=1
while IFS='|' read -r package line; do
  if [ "${name%%:*}" = "$package" ] && { [ "$name" = "$package" ] || [ "${name#*:}" = "${line##* }" ]; }; then
    echo "$line"
    found=0
  fi
done <<'TABLE'
native|install ok installed amd64
foreign|install ok installed arm64
foreign|install ok installed armhf
both|install ok installed arm64
both|install ok installed amd64
common|install ok installed all
removed|deinstall ok config-files amd64
TABLE
exit $found
SH
chmod +x "$tmp/dpkg" "$tmp/dpkg-query"
PATH="$tmp:$PATH" source tools/deps.sh
fails=0
while read -r package expected; do
  actual=no
  PATH="$tmp:$PATH" deps_installed "$package" && actual=yes
  [ "$actual" = "$expected" ] || { echo "FAIL: $package: installed $actual, expected $expected"; fails=$((fails + 1)); }
done <<'CASES'
native yes
foreign no
foreign:arm64 yes
foreign:s390x no
both yes
common yes
removed no
absent no
CASES
[ "$fails" -eq 0 ] && echo "installed: every case as expected"
[ "$fails" -eq 0 ]
