#!/usr/bin/env bash
# Installs the web test's browser driver (puppeteer-core, which drives the Debian Chromium and
# downloads no browser of its own) from tests/web's lock file; does nothing when it is there.
set -euo pipefail
cd "$(dirname "$0")/../tests/web"
if [ ! -f node_modules/.package-lock.json ] || ! cmp -s package-lock.json node_modules/.lock-installed; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.lock-installed
fi
