#!/usr/bin/env bash
# Sets everything up on first use, then starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
build=$(scripts/setup.sh)
exec "$build/app/quorvale" "$@"
