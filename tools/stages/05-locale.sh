# The locale tests need a real Polish locale (decimal comma); generate it once.
set -euo pipefail
if ! locale -a 2>/dev/null | grep -qi '^pl_PL\.utf-\?8$'; then
  source tools/deps.sh
  as_root localedef -i pl_PL -f UTF-8 pl_PL.UTF-8
fi
