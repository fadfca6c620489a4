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
#   # seeds: 1 2 3                   all of the above once per seed, each on fresh folders
#                                    (default: seed 1 only)
# Then the record the play left beside the save is replayed headless, and the replay must be
# faithful: every scenario is also a test that its play replays to the same states. A third
# argument "no-replay" leaves the replay out.
set -uo pipefail
game=$1
script=$2
replay=${3:-replay}
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
TOOL="$(dirname "$game")/quorvale-store"
export TOOL
seed=1

# Plays `file` on the shared data directory; prints the exit code.
play() {
  local file=$1 flags mode=--headless
  flags=$(sed -n 's/^# flags: //p' "$file" | head -n 1)
  grep -q '^screenshot ' "$file" && mode=--offscreen
  # shellcheck disable=SC2086
  "$game" $mode --data-dir "$DATA" --seed "$seed" --script "$file" $flags 2>> stderr.txt
}

seeds=$(sed -n 's/^# seeds: //p' "$script" | head -n 1)
for seed in ${seeds:-1}; do
  work="$top/seed-$seed"
  mkdir -p "$work"
  export DATA="$work/data"
  cd "$work"
  : > stderr.txt
  while IFS= read -r before; do
    if ! play "$(dirname "$script")/$before"; then
      cat stderr.txt >&2
      echo "run_script: the set-up script $before failed (seed $seed)" >&2
      exit 1
    fi
  done < <(sed -n 's/^# before: //p' "$script")
  while IFS= read -r step; do
    if ! bash -c "$step"; then
      echo "run_script: the set-up step \"$step\" failed (seed $seed)" >&2
      exit 1
    fi
  done < <(sed -n 's/^# then: //p' "$script")
  : > stderr.txt
  want=$(sed -n 's/^# expect-exit: //p' "$script" | head -n 1)
  want=${want:-0}
  before_play=$(ls "$DATA"/replays/*.qvr 2> /dev/null)
  play "$script"
  code=$?
  cat stderr.txt >&2
  if [ "$code" -ne "$want" ]; then
    echo "run_script: $script ended with exit code $code with seed $seed, expected $want" >&2
    exit 1
  fi
  while IFS= read -r text; do
    if ! grep -qF -- "$text" stderr.txt; then
      echo "run_script: the output with seed $seed lacks \"$text\"" >&2
      exit 1
    fi
  done < <(sed -n 's/^# expect-output: //p' "$script")
  [ "$replay" = no-replay ] && continue
  for record in "$DATA"/replays/*.qvr; do
    [ -e "$record" ] || continue
    grep -qxF -- "$record" <<< "$before_play" && continue
    if ! "$game" --replay "$record" --headless > replay.txt 2>&1; then
      cat replay.txt >&2
      echo "run_script: the record of $script with seed $seed does not replay to the same states" >&2
      exit 1
    fi
  done
done
exit 0
