#!/usr/bin/env bash
# Every C++ file of the tree keeps the layout of .clang-format, so that a change shows only what
# it changes. Prints the files that differ and fails; `scripts/check_format.sh --fix` rewrites
# them. Other major versions of clang-format lay some lines out differently, so the check runs
# with version 14 (what scripts/setup.sh installs on Debian 12) and is skipped with a notice
# under any other.
set -euo pipefail
cd "$(dirname "$0")/.."
format=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" > /dev/null; then format=$candidate; break; fi
done
if [ -z "$format" ]; then
  echo "format: clang-format is missing (scripts/setup.sh installs it)"
  exit 1
fi
major=$("$format" --version | sed -n 's/.*version \([0-9]*\).*/\1/p')
if [ "$major" != 14 ]; then
  echo "format: $format is version $major, not 14; layout check skipped"
  exit 0
fi
mode=(--dry-run -Werror)
[ "${1:-}" = "--fix" ] && mode=(-i)
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! git ls-files -z -- '*.cpp' '*.h' '*.inl' | xargs -0 -n 40 -P "$(nproc)" "$format" --style=file "${mode[@]}" 2> "$report"; then
  grep -o '^[^:]*\.\(cpp\|h\|inl\)' "$report" | sort -u | sed 's/^/format: not in the layout of .clang-format: /'
  echo "format: scripts/check_format.sh --fix lays them out"
  exit 1
fi
