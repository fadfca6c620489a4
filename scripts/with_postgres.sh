#!/usr/bin/env bash
# Runs a command beside a private PostgreSQL cluster made for it: a fresh cluster in a
# temporary folder, listening on a Unix socket there only (no TCP port to clash with),
# owned by an unprivileged user (postgres, else nobody) when run as root. The command sees
# QUORVALE_TEST_POSTGRES, the URI the host's tests connect to. The cluster is stopped and
# its folder removed when the command ends, whatever its result, which is passed on.
# Usage: scripts/with_postgres.sh COMMAND [ARGS...]
set -euo pipefail

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "with_postgres: PostgreSQL is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi

dir=$(mktemp -d /tmp/quorvale-pg.XXXXXX)
as=()
if [ "$(id -u)" -eq 0 ]; then
  user=postgres
  id -u "$user" >/dev/null 2>&1 || user=nobody
  chown "$user" "$dir"
  as=(runuser -u "$user" --)
fi

# The database's programs run from its folder: the unprivileged user may not enter ours.
pg() { (cd "$dir" && "${as[@]}" "$@"); }
stop() {
  pg "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT

# The cluster is thrown away afterwards, so it never needs to survive a crash (fsync off).
pg "$bin/initdb" -D "$dir/data" -U quorvale -A trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log" >&2; exit 1; }
pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
  -o "-k $dir -c listen_addresses= -c fsync=off -c synchronous_commit=off -c max_connections=300" start >/dev/null ||
  { cat "$dir/server.log" >&2; exit 1; }
echo "with_postgres: PostgreSQL $("$bin/postgres" --version | awk '{print $3}') on $dir" >&2

export QUORVALE_TEST_POSTGRES="postgresql:///postgres?host=$dir&user=quorvale"
status=0
"$@" || status=$?
if [ "$status" -ne 0 ] && [ -f "$dir/server.log" ]; then
  echo "with_postgres: the command failed ($status); the end of the database's log:" >&2
  tail -n 20 "$dir/server.log" >&2
fi
exit "$status"
