#!/usr/bin/env bash
# Installs the Debian packages the web build and its browser test need (emscripten, Chromium, the
# tools that turn SQLite's sources into its amalgamation); does nothing when all are present.
set -euo pipefail

packages=(emscripten node-acorn chromium tcl dpkg-dev python3 xz-utils bzip2 gzip brotli)

"$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
