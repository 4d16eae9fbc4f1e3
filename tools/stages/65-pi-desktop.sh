#!/usr/bin/env bash
# The window for the Raspberry Pi desktop: the program and its Debian package
# cross-built for each Pi architecture (arm64: Raspberry Pi OS 64-bit; armhf:
# the 32-bit one) against Debian's multiarch Qt, then, under qemu-user on
# Xvfb, the installed package: it starts, shows the Potęga error box, answers
# a click on "Sumuj" and paints the very pixels of this machine's window. The
# package is installed with apt beside this machine's own libraries and
# removed again.
set -euo pipefail
if [ "$(dpkg --print-architecture)" != amd64 ]; then
  echo "65-pi-desktop: skipped: the cross builds and the reference window are those of an amd64 machine"
  exit 0
fi
# Debian's names and the cross compilers' triplets; armhf once its preset
# exists.
declare -A triplet=([arm64]=aarch64-linux-gnu [armhf]=arm-linux-gnueabihf)
declare -A emulator=([arm64]=qemu-aarch64 [armhf]=qemu-arm)
declare -A preset=([arm64]=aarch64-desktop [armhf]=armhf-desktop)
arches=()
for arch in arm64 armhf; do
  grep -q "\"name\": \"${preset[$arch]}\"" CMakePresets.json && arches+=("$arch")
done

source tools/deps.sh dpkg-dev file lintian qemu-user xvfb xauth xdotool xclip imagemagick
for arch in "${arches[@]}"; do
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    echo "adding the $arch architecture to dpkg"
    as_root dpkg --add-architecture "$arch"
  fi
done
packages=()
for arch in "${arches[@]}"; do
  packages+=("g++-${triplet[$arch]}" "qt6-base-dev:$arch" "libgl-dev:$arch" "qt6-wayland:$arch")
done
source tools/deps.sh "${packages[@]}"

source tools/stage-processes.sh
source tools/package-checks.sh
mark_stage_processes 65-pi-desktop
trap end_marked_processes EXIT
fail() { echo "65-pi-desktop: $*" >&2; exit 1; }

reference="$BUILD/app/kalkulator"
[ -x "$reference" ] || fail "no $reference: the release build ($BUILD) comes first"
shots=$(mktemp -d)
trap 'rm -rf "$shots"; end_marked_processes' EXIT
echo "--- the reference: $reference under Xvfb"
out=$(LC_ALL=C.UTF-8 bash tools/click-sumuj.sh --shot "$shots/amd64.png" "$reference")
[ "$out" = 5 ] || fail "the reference window answered '$out' instead of 5"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
for arch in "${arches[@]}"; do
  dir="$BUILD-${preset[$arch]}"
  echo "--- $arch: cmake --preset ${preset[$arch]} in $dir"
  cmake --preset "${preset[$arch]}" -B "$dir"
  cmake --build "$dir" -j"$JOBS"
  deb="$PWD/$dir/kalkulator_${version}_${arch}.deb"
  rm -f "$deb"
  (cd "$dir" && cpack -G DEB)
  [ -f "$deb" ] || fail "cpack did not produce ${deb##*/}"
  dpkg-deb --info "$deb"
  [ "$(dpkg-deb --field "$deb" Architecture)" = "$arch" ] || fail "${deb##*/} is not for $arch"
  machine=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/kalkulator | file -b -)
  echo "usr/bin/kalkulator: $machine"
  case $arch in
    arm64) [[ "$machine" == *"ARM aarch64"* ]] ;;
    armhf) [[ "$machine" == *"32-bit"*"ARM"* ]] ;;
  esac || fail "the program in ${deb##*/} is not built for $arch"
  check_package_fields "$deb"

  # Installed beside this machine's libraries, run by the emulator from the
  # root: the package's dependencies are met by the multiarch libraries
  # apt finds for them, as on the Pi itself.
  source tools/package-lock.sh
  package_lock
  # apt_get of tools/deps.sh waits for the lock another install holds.
  apt() {
    apt_get -y -qq "$@" </dev/null
  }
  echo "--- apt-get install ${deb##*/}"
  trap 'apt remove "kalkulator:$arch"; rm -rf "$shots"; end_marked_processes' EXIT
  apt install "$deb"
  [ "$(dpkg-query -W -f='${Architecture} ${Version}' kalkulator)" = "$arch $version" ] ||
    fail "kalkulator:$arch $version is not the installed package"
  echo "--- $arch: /usr/bin/kalkulator under ${emulator[$arch]} on Xvfb"
  out=$(LC_ALL=C.UTF-8 bash tools/click-sumuj.sh --error-box --shot "$shots/$arch.png" \
    --like "$shots/amd64.png" "${emulator[$arch]}" -L / /usr/bin/kalkulator)
  echo "$out"
  [ "$(sed -n 1p <<<"$out")" = 5 ] || fail "the $arch program did not answer a click on Sumuj with 5"
  [ "$(sed -n 2p <<<"$out")" = "box: kalkulator" ] || fail "the $arch program's error box is not titled kalkulator"
  [ "$(sed -n 3p <<<"$out")" = "differing pixels: 0" ] ||
    fail "the $arch window's pixels differ from those of $reference"
  echo "--- apt-get remove kalkulator:$arch"
  trap 'rm -rf "$shots"; end_marked_processes' EXIT
  apt remove "kalkulator:$arch"
  ! dpkg-query -W -f='${Status}' kalkulator 2>/dev/null | grep -q 'install ok installed' ||
    fail "kalkulator is still installed after apt-get remove"
  echo "$arch passed: installed, started, error box, click answered, same pixels, removed"
done
