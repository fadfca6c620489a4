#!/usr/bin/env bash
# Runs one automation script against the real game binary on a fresh data directory,
# inside a fresh working directory (dumps and screenshots land there).
# A script may add options, set-up steps and expectations in comment lines:
#   # flags: --dev --lang ko         options for the game
#   # before: other_script.txt       first play that script (beside this one) on the same data
#                                    directory; it must succeed (repeatable, in order)
#   # then: SHELL COMMAND            then run a command in the working directory, with $DATA the
#                                    data directory and $TOOL the quorvale-store tool (repeatable;
#                                    runs after every "before")
#   # expect-exit: 2                 the exit code the run must end with (default 0)
#   # expect-output: some text       a text the game's stderr must contain
set -uo pipefail
game=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DATA="$work/data"
TOOL="$(dirname "$game")/quorvale-store"
export TOOL

# Plays `file` on the shared data directory; prints the exit code.
play() {
  local file=$1 flags mode=--headless
  flags=$(sed -n 's/^# flags: //p' "$file" | head -n 1)
  grep -q '^screenshot ' "$file" && mode=--offscreen
  # shellcheck disable=SC2086
  "$game" $mode --data-dir "$DATA" --seed 1 --script "$file" $flags 2>> stderr.txt
}

cd "$work"
: > stderr.txt
while IFS= read -r before; do
  if ! play "$(dirname "$script")/$before"; then
    cat stderr.txt >&2
    echo "run_script: the set-up script $before failed" >&2
    exit 1
  fi
done < <(sed -n 's/^# before: //p' "$script")
while IFS= read -r step; do
  if ! bash -c "$step"; then
    echo "run_script: the set-up step \"$step\" failed" >&2
    exit 1
  fi
done < <(sed -n 's/^# then: //p' "$script")
: > stderr.txt
want=$(sed -n 's/^# expect-exit: //p' "$script" | head -n 1)
want=${want:-0}
play "$script"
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
