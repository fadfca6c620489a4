#!/usr/bin/env bash
# Runs one automation script against the real game binary on a fresh data directory,
# inside a fresh working directory (dumps and screenshots land there).
# A script may add options and expectations in comment lines:
#   # flags: --dev --lang ko         options for the game
#   # expect-exit: 2                 the exit code the run must end with (default 0)
#   # expect-output: some text       a text the game's stderr must contain
set -uo pipefail
game=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
flags=$(sed -n 's/^# flags: //p' "$script" | head -n 1)
want=$(sed -n 's/^# expect-exit: //p' "$script" | head -n 1)
want=${want:-0}
mode=--headless
grep -q '^screenshot ' "$script" && mode=--offscreen
cd "$work"
# shellcheck disable=SC2086
"$game" $mode --data-dir "$work/data" --seed 1 --script "$script" $flags 2> stderr.txt
code=$?
cat stderr.txt >&2
if [ "$code" -ne "$want" ]; then
  echo "run_script: $script ended with exit code $code, expected $want" >&2
  exit 1
fi
while IFS= read -r text; do
  if ! grep -qF -- "$text" stderr.txt; then
    echo "run_script: the output lacks \"$text\"" >&2
    exit 1
  fi
done < <(sed -n 's/^# expect-output: //p' "$script")
exit 0
