# The web page: built (the core by Emscripten, fonts, the page laid out from
# the control table) and tested in Debian's Chromium, driven by npm's
# playwright-core over a server on 127.0.0.1 that each test file starts and
# stops; every browser a test starts is closed by it. Then the screen reader
# Orca reads the page in Chromium on a private X server and D-Bus session.
set -euo pipefail
mapfile -t packages < tools/packages-web.txt
source tools/deps.sh "${packages[@]}"
# Debian's nodejs comes without npm; a Node.js that brings its own keeps it.
command -v npm >/dev/null || source tools/deps.sh npm
tools/build-web.sh
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
cd tests/web
# Node runs one test file fewer at a time than there are cores; the files
# spend most of their time waiting on Chromium, so two cores take two.
cores=$(nproc)
node --test --test-concurrency=$(( cores > 2 ? cores - 1 : 2 ))
cd ../..
mapfile -t packages < tools/packages-screen-reader.txt
source tools/deps.sh "${packages[@]}"
dbus-run-session -- tests/atspi/session.sh --web build-web/site
