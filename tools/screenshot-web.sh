#!/usr/bin/env bash
# Remakes docs/web-100.png, web-150.png and web-200.png: the built page in
# headless Chromium at zoom 100 %, 150 % and 200 %. Build the page first
# (tools/build-web.sh) and install the test packages (npm ci in tests/web).
set -euo pipefail
cd "$(dirname "$0")/.."
node tests/web/screenshots.mjs "${1:-docs}"
