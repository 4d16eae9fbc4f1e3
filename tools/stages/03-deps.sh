# tools/deps.sh waits for the dpkg lock another install holds, says so, and
# keeps its bound (a tiny package made on the spot, installed and removed).
set -euo pipefail
bash tests/deps/dpkg_lock_test.sh
