# Sourced: a throwaway PostgreSQL cluster in a temporary directory, listening only on a Unix
# socket inside it. After `pg_cluster_start`, $PG_URL names its database; `pg_cluster_stop`
# stops it and removes everything. As root, the cluster runs as the postgres system user
# (PostgreSQL refuses to run as root).
pg_bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"

pg_as() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

pg_cluster_start() {
  [ -x "$pg_bin/initdb" ] || { echo "postgresCluster: no PostgreSQL found (scripts/setup installs it)" >&2; return 1; }
  PG_DIR="$(mktemp -d /tmp/hopline-pg.XXXXXX)"
  chmod 755 "$PG_DIR"
  if [ "$(id -u)" -eq 0 ]; then chown postgres "$PG_DIR"; fi
  pg_as "$pg_bin/initdb" -D "$PG_DIR/data" -U hopline --auth=trust -E UTF8 >"$PG_DIR/initdb.log" 2>&1 ||
    { cat "$PG_DIR/initdb.log" >&2; return 1; }
  pg_as "$pg_bin/pg_ctl" -D "$PG_DIR/data" -l "$PG_DIR/server.log" -w -t 30 \
    -o "-c listen_addresses='' -c unix_socket_directories='$PG_DIR' -c fsync=off -c max_connections=200 -c shared_buffers=256MB" \
    start >/dev/null || { cat "$PG_DIR/server.log" >&2; return 1; }
  pg_as "$pg_bin/createdb" -h "$PG_DIR" -U hopline hopline
  PG_URL="postgresql:///hopline?host=$PG_DIR&user=hopline"
  export PG_URL PG_DIR
}

# Another empty database in the running cluster; prints its URL.
pg_cluster_database() {
  pg_as "$pg_bin/createdb" -h "$PG_DIR" -U hopline "$1"
  echo "postgresql:///$1?host=$PG_DIR&user=hopline"
}

pg_cluster_stop() {
  [ -n "${PG_DIR:-}" ] || return 0
  pg_as "$pg_bin/pg_ctl" -D "$PG_DIR/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$PG_DIR"
  PG_DIR=""
}
