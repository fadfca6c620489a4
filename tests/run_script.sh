#!/usr/bin/env bash
# Runs one automation script against the real game binary on a fresh data directory.
# A script may name its own flags on a first line of the form "# flags: --dev --lang ko".
set -euo pipefail
game=$1
script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
flags=$(sed -n 's/^# flags: //p' "$script" | head -n 1)
mode=--headless
grep -q '^screenshot ' "$script" && mode=--offscreen
# shellcheck disable=SC2086
exec "$game" $mode --data-dir "$data" --seed 1 --script "$script" $flags
