#!/usr/bin/env bash
# Sets everything up on first use, then runs every test. --sanitize builds and runs
# the tests with the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
build=$(scripts/setup.sh "$@")
scripts/check_layout.sh
scripts/check_format.sh
cd "$build"
# A test that hangs fails after 15 minutes instead of holding the run for ctest's default 25.
ctest --output-on-failure --timeout 900 -j "$(nproc)"
