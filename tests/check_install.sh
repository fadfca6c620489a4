#!/usr/bin/env bash
# Installs the build into a fresh prefix, as a packager would, and plays a short script with
# the installed game: it must start, and read its content from the installed share folder
# (not from the source tree it was built from).
set -uo pipefail
build=$1
prefix=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$prefix"' EXIT
if ! cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1; then
  cat "$prefix/install.log" >&2
  exit 1
fi
for f in bin/quorvale bin/quorvale-store bin/quorvale-server share/quorvale/content/scenes/title.json share/quorvale/content/music/title.json; do
  [ -e "$prefix/$f" ] || { echo "check_install: $f was not installed" >&2; exit 1; }
done
cat >"$prefix/start.txt" <<'SCRIPT'
wait 1
expect scene == Title
SCRIPT
"$prefix/bin/quorvale" --headless --verbose --data-dir "$prefix/data" --seed 1 --script "$prefix/start.txt" \
  2>"$prefix/stderr.txt"
code=$?
if [ "$code" -ne 0 ]; then
  cat "$prefix/stderr.txt" >&2
  echo "check_install: the installed game ended with exit code $code" >&2
  exit 1
fi
if ! grep -qF "content from $prefix/share/quorvale/content" "$prefix/stderr.txt"; then
  grep -F "content from" "$prefix/stderr.txt" >&2
  echo "check_install: the installed game did not read its installed content" >&2
  exit 1
fi
exit 0
