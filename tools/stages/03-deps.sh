# tools/deps.sh waits for the dpkg lock another install holds, says so, and
# keeps its bound (a tiny package made on the spot, installed and removed);
# it counts a package as installed only for this machine's architecture.
set -euo pipefail
bash tests/deps/dpkg_lock_test.sh
bash tests/deps/installed_test.sh
