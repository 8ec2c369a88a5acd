#!/usr/bin/env bash
# ./fq server: the class service on a PostgreSQL cluster of its own.
#   ./fq server [--database URL] [SERVICE OPTIONS]   start it (Ctrl+C stops the service)
#   ./fq server add-teacher EMAIL [--database URL]   add a teacher, the password from stdin
# Without --database, the cluster lives in build/server-data (FQ_SERVER_DATA), run by an
# unprivileged user, on 127.0.0.1:${FQ_SERVER_PG_PORT:-54329} and a socket in its folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
PROGRAM=build/release/server/fqtype-server
BIN=/usr/lib/postgresql/15/bin
DATA=${FQ_SERVER_DATA:-$PWD/build/server-data}
PG_PORT=${FQ_SERVER_PG_PORT:-54329}
USER_NAME=fqtype-db

adding=()
if [ "${1:-}" = add-teacher ]; then
  [ $# -ge 2 ] || { echo "usage: ./fq server add-teacher EMAIL" >&2; exit 2; }
  adding=(add-teacher "$2")
  shift 2
fi
database=
options=()
while [ $# -gt 0 ]; do
  if [ "$1" = --database ] && [ $# -ge 2 ]; then database=$2; shift 2; continue; fi
  options+=("$1")
  shift
done

# as_owner COMMAND...: runs as the cluster's owner; initdb refuses root.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid="$USER_NAME" --regid="$USER_NAME" --init-groups -- "$@"
  else
    "$@"
  fi
}

if [ -z "$database" ]; then
  if [ "$(id -u)" -eq 0 ] && ! id "$USER_NAME" >/dev/null 2>&1; then
    useradd --system --user-group --no-create-home --shell /usr/sbin/nologin "$USER_NAME"
  fi
  mkdir -p "$(dirname "$DATA")"
  if [ ! -f "$DATA/PG_VERSION" ]; then
    echo "fq server: making a PostgreSQL cluster in $DATA" >&2
    mkdir -p "$DATA"
    [ "$(id -u)" -eq 0 ] && chown "$USER_NAME:$USER_NAME" "$DATA"
    chmod 700 "$DATA"
    # Only the owner (and root) reach the socket in the cluster's own folder; over TCP
    # every connection needs a password, which nothing here sets.
    as_owner "$BIN/initdb" -D "$DATA" -U fqtype -E UTF8 --locale=C.UTF-8 \
      --auth-local=trust --auth-host=scram-sha-256 >/dev/null
  fi
  if ! as_owner "$BIN/pg_ctl" -D "$DATA" status >/dev/null 2>&1; then
    as_owner "$BIN/pg_ctl" -D "$DATA" -w -l "$DATA/server.log" \
      -o "-p $PG_PORT -k $DATA -c listen_addresses=127.0.0.1" start >/dev/null
  fi
  url="postgresql:///fqtype?host=$DATA&port=$PG_PORT&user=fqtype"
  exists=$(psql -X -t -A "postgresql:///postgres?host=$DATA&port=$PG_PORT&user=fqtype" \
    -c "SELECT 1 FROM pg_database WHERE datname = 'fqtype'")
  [ "$exists" = 1 ] || as_owner "$BIN/createdb" -h "$DATA" -p "$PG_PORT" -U fqtype fqtype
  database=$url
fi

if [ ${#adding[@]} -gt 0 ]; then
  exec "$PROGRAM" "${adding[@]}" --database "$database" "${options[@]}"
fi
exec "$PROGRAM" --database "$database" "${options[@]}"
