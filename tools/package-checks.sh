# Sourced by the stages that build a kalkulator .deb: what every such package
# must hold whatever its architecture. The caller defines fail MESSAGE.
#
#   check_package_fields DEB   # the dependencies a desktop needs, and lintian
check_package_fields() {
  local deb=$1 depends out d
  depends=$(dpkg-deb --field "$deb" Depends)
  for d in fonts-liberation qt6-wayland libqt6widgets6 libc6; do
    grep -Eq "(^|, )$d( |,|$)" <<<"$depends" || fail "Depends lacks $d: $depends"
  done
  # Debian's checks of the package. Errors and warnings fail; infos are
  # shown, and those about hardening fail too: the program is built with
  # Debian's hardening flags (cmake/Hardening.cmake), and lintian reports
  # their absence as infos only.
  echo "--- lintian --display-info ${deb##*/}"
  out=$(lintian --display-info "$deb" 2>/dev/null) || fail "lintian failed: $out"
  echo "${out:-(nothing reported)}"
  ! grep -Eq '^[EW]: |^I: [^ ]+ hardening-' <<<"$out" ||
    fail "lintian reported errors, warnings or missing hardening"
}
