#!/usr/bin/env bash
# House rules that a reviewer should not have to count by hand: source files stay
# readable in one sitting and every source folder explains itself in a README.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
while IFS= read -r f; do
  n=$(wc -l < "$f")
  if [ "$n" -gt 800 ]; then echo "layout: $f has $n lines (split it past 800)"; status=1; fi
done < <(find app engine platform core persistence flow items player world controls economy online ui server tools -name '*.cpp' -o -name '*.h' 2>/dev/null)
for d in app engine platform core persistence flow items player world controls economy online ui server content tests bench fuzz tools; do
  [ -d "$d" ] && [ ! -f "$d/README.md" ] && { echo "layout: $d has no README.md"; status=1; }
done
exit $status
