#!/usr/bin/env bash
# Debian package: validates the desktop entry and the AppStream metadata, builds
# the package with CPack in $BUILD, installs it with apt, starts the installed
# program on the offscreen platform and removes the package again.
set -euo pipefail
source tools/deps.sh appstream desktop-file-utils dpkg-dev file lintian xvfb xauth x11-utils xdotool \
  xclip
# The package is installed system-wide: one run at a time.
source tools/package-lock.sh
source tools/package-checks.sh
package_lock

# Every process this stage starts is marked; none may outlive it.
source tools/stage-processes.sh
mark_stage_processes 40-package
trap end_marked_processes EXIT

app_id=io.github.kalkulator.Kalkulator
desktop=data/$app_id.desktop
metainfo=data/$app_id.metainfo.xml
fail() { echo "40-package: $*" >&2; exit 1; }

echo "--- desktop-file-validate $desktop"
# It exits 0 on warnings and hints, so any output at all is a failure.
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed: $out"
[ -z "$out" ] || fail "desktop-file-validate reported: $out"

echo "--- appstreamcli validate --no-net $metainfo"
out=$(appstreamcli validate --no-net --explain "$metainfo" 2>&1) || fail "appstreamcli validate failed: $out"
echo "$out"
! grep -Eq '^[[:space:]]*(E|W|I):' <<<"$out" || fail "appstreamcli validate reported errors, warnings or infos"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $BUILD/CMakeCache.txt (configure $BUILD first)"
release=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "newest release in $metainfo is '$release', project version is $version"
entry=$(dpkg-parsechangelog -l data/changelog -S Version)
[ "$entry" = "$version" ] || fail "newest entry in data/changelog is '$entry', project version is $version"

echo "--- cpack -G DEB in $BUILD"
[ -f "$BUILD/CPackConfig.cmake" ] ||
  fail "no CPackConfig.cmake in $BUILD: it was configured without the kalkulator program (KALKULATOR_WINDOW=OFF or no app target)"
arch=$(dpkg --print-architecture)
deb="$PWD/$BUILD/kalkulator_${version}_${arch}.deb"
rm -f "$deb"
(cd "$BUILD" && cpack -G DEB)
[ -f "$deb" ] || fail "cpack did not produce ${deb##*/}"

echo "--- contents of ${deb##*/}"
dpkg-deb --info "$deb"
contents=$(dpkg-deb --contents "$deb")
echo "$contents"
for f in usr/bin/kalkulator \
         "usr/share/applications/$app_id.desktop" \
         "usr/share/metainfo/$app_id.metainfo.xml" \
         usr/share/icons/hicolor/scalable/apps/kalkulator.svg \
         usr/share/icons/hicolor/16x16/apps/kalkulator.png \
         usr/share/icons/hicolor/32x32/apps/kalkulator.png \
         usr/share/icons/hicolor/256x256/apps/kalkulator.png \
         usr/share/man/man1/kalkulator.1.gz \
         usr/share/doc/kalkulator/changelog.gz \
         usr/share/doc/kalkulator/copyright; do
  grep -q " \./$f\$" <<<"$contents" || fail "package lacks /$f"
done
check_package_fields "$deb"

# The installed tree as a whole: desktop entry, metainfo and icon together.
tree=$(mktemp -d)
cleanup_tree() { rm -rf "$tree"; }
dpkg-deb --extract "$deb" "$tree"
echo "--- appstreamcli validate-tree --no-net (unpacked package)"
out=$(appstreamcli validate-tree --no-net "$tree" 2>&1) || { cleanup_tree; fail "validate-tree failed: $out"; }
echo "$out"
! grep -Eq '^[[:space:]]*(E|W|I):' <<<"$out" || { cleanup_tree; fail "validate-tree reported errors, warnings or infos"; }
cleanup_tree

echo "--- apt-get install ${deb##*/}"
# Leave the machine without the package whatever happens from here on.
# As root or through sudo, waiting for the lock another apt or dpkg may hold
# for a while on a shared machine (apt_get of tools/deps.sh).
apt() {
  apt_get -y -qq "$@" </dev/null
}
remove_package() {
  echo "--- apt-get remove kalkulator"
  apt remove kalkulator
}
trap 'remove_package; end_marked_processes' EXIT
apt install "$deb"
[ "$(dpkg-query -W -f='${Version}' kalkulator)" = "$version" ] || fail "installed version is not $version"
[ "$(dpkg-query -S /usr/bin/kalkulator | cut -d: -f1)" = kalkulator ] || fail "/usr/bin/kalkulator is not from the package"
missing=$(ldd /usr/bin/kalkulator | grep 'not found' || true)
[ -z "$missing" ] || fail "installed program lacks libraries: $missing"

# The installed program, away from the build tree: no library path, offscreen.
# The shell replaces itself by env and env by the program, so $! below is the
# program itself: the signal and the exit status are its own.
run_installed() {
  exec env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$@"
}
log=$(mktemp)
echo "--- launch test: /usr/bin/kalkulator on the offscreen platform"
KALKULATOR_STARTUP_PROBE=1 run_installed /usr/bin/kalkulator >"$log" 2>&1 </dev/null &
pid=$!
# Up once it has painted its window (the start-up probe says so); it must
# still be running then.
for _ in $(seq 600); do
  grep -q '^first-paint-ns ' "$log" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '^first-paint-ns ' "$log" || ! kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid" 2>/dev/null || true
  status=0; wait "$pid" || status=$?
  cat "$log"
  fail "the installed program painted no window and kept running (status $status)"
fi
[ "$(readlink "/proc/$pid/exe")" = /usr/bin/kalkulator ] || fail "process $pid is not /usr/bin/kalkulator"
kill -TERM "$pid"
status=0; wait "$pid" || status=$?
cat "$log"
# 143 = ended by the SIGTERM sent above, the only expected way out.
[ "$status" -eq 143 ] || fail "the installed program ended with status $status on SIGTERM"
echo "launch test passed: /usr/bin/kalkulator painted its window and ended on SIGTERM"

# A click needs a display to be driven from outside: Xvfb, typed keys and a
# mouse click on "Sumuj", the result read back through the clipboard.
echo "--- click test: 2 + 3 on Sumuj of /usr/bin/kalkulator under Xvfb"
answer=$(env -u LD_LIBRARY_PATH LC_ALL=C.UTF-8 bash tools/click-sumuj.sh /usr/bin/kalkulator)
[ "$answer" = 5 ] || fail "the installed program answered '$answer' instead of 5"
echo "click test passed: the installed program answered a click on Sumuj with 5"
rm -f "$log"

trap - EXIT
remove_package
! dpkg-query -W -f='${Status}' kalkulator 2>/dev/null | grep -q 'install ok installed' ||
  fail "kalkulator is still installed after apt-get remove"

trap end_marked_processes EXIT
