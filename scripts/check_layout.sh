#!/usr/bin/env bash
# House rules that a reviewer should not have to count by hand: source files stay
# readable in one sitting, every source folder explains itself in a README, and includes
# point down the order of the folders that docs/ARCHITECTURE.md writes.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
folders=(app engine platform art sandbox core items persistence online run ui economy world player controls flow server tools)
sources() { find "${folders[@]}" \( -name '*.cpp' -o -name '*.h' -o -name '*.inl' \) -print0 2>/dev/null || true; }
long=$(sources | xargs -0 wc -l | awk '$2 != "total" && $1 > 800 { printf "layout: %s has %d lines (split it past 800)\n", $2, $1 }')
if [ -n "$long" ]; then echo "$long"; status=1; fi
for d in "${folders[@]}" content tests bench fuzz; do
  [ -d "$d" ] && [ ! -f "$d/README.md" ] && { echo "layout: $d has no README.md"; status=1; }
done

# The order of the folders, lowest first: the lines of the block fenced with ```folders in
# docs/ARCHITECTURE.md, each naming the folders of one level before its "--". A file may
# include its own folder and the folders of lower levels, never another folder of its own
# level or anything higher.
order=$(sed -n '/^```folders$/,/^```$/{/^```/d;p}' docs/ARCHITECTURE.md)
if [ -z "$order" ]; then
  echo "layout: docs/ARCHITECTURE.md has no \`\`\`folders block with the order of the folders"
  exit 1
fi

# Includes that point up on purpose, as "file -> included file", each with its reason.
# (None today: the item panels reach the bag, the run's state the fade overlay and the
# world the character's mover through small interfaces of their own levels instead.)
allowed=""

includes=$(sources | xargs -0 grep -Hn '^#include "[^"]*/' || true)
awk -v order="$order" -v allowed="$allowed" '
  # items/panel and online/panel are levels of their own inside items/ and online/.
  function folder(path) {
    if (path ~ /^items\/panel\//) return "items/panel"
    if (path ~ /^online\/panel\//) return "online/panel"
    sub(/\/.*/, "", path)
    return path
  }
  BEGIN {
    lines = split(order, row, "\n")
    for (i = 1; i <= lines; i++) {
      split(row[i], part, "--")
      count = split(part[1], names, " ")
      for (j = 1; j <= count; j++) level[names[j]] = i
    }
    count = split(allowed, pairs, "\n")
    for (i = 1; i <= count; i++) if (pairs[i] != "") exempt[pairs[i]] = 1
  }
  {
    split($0, field, ":")
    file = field[1]
    number = field[2]
    included = $0
    sub(/^[^"]*"/, "", included)
    sub(/".*$/, "", included)
    from = folder(file)
    to = folder(included)
    if (from == to || !(from in level)) next
    if ((to in level) && level[to] < level[from]) next
    if ((file " -> " included) in exempt) next
    printf "layout: %s:%s includes %s: %s/ may not use %s/ (see the order in docs/ARCHITECTURE.md)\n", file, number, included, from, to
    bad = 1
  }
  END { exit bad }
' <<<"$includes" || status=1
exit $status
