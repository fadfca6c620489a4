#!/usr/bin/env bash
# Sets everything up on first use, then runs every test. --sanitize builds and runs
# the tests with the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
build=$(scripts/setup.sh "$@")
scripts/check_layout.sh
cd "$build"
ctest --output-on-failure -j "$(nproc)"
