# A throwaway PostgreSQL server for the tests of the server back end; meant
# to be sourced. pg_test_server_start makes a cluster in a new temporary
# folder, starts it on 127.0.0.1 and a unix socket in that folder only, on a
# free port, and exports ZRV_TEST_PG (its connection string); when it cannot,
# it exports ZRV_TEST_PG_SKIP with the reason instead, and the server tests
# report skipped. pg_test_server_stop stops the server and removes the folder.
# The server refuses to run as root, so it runs as the user "postgres".

pg_test_server_skip() {
  export ZRV_TEST_PG_SKIP="$1"
  echo "== PostgreSQL tests will report skipped: $1"
}

pg_test_server_start() {
  unset ZRV_TEST_PG ZRV_TEST_PG_SKIP
  local bin
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
    pg_test_server_skip "the PostgreSQL server programs are not installed (Debian package postgresql)"
    return 0
  fi
  local run=()
  if [ "$(id -u)" -eq 0 ]; then
    if ! id postgres >/dev/null 2>&1; then
      pg_test_server_skip "running as root and there is no user postgres to run the server"
      return 0
    fi
    run=(runuser -u postgres --)
  fi
  PG_TEST_DIR=$(mktemp -d /tmp/zrv-pg.XXXXXX)
  chmod 755 "$PG_TEST_DIR"
  [ ${#run[@]} -gt 0 ] && chown postgres "$PG_TEST_DIR"
  if ! "${run[@]}" "$bin/initdb" -D "$PG_TEST_DIR/data" -U postgres -A trust -E UTF8 \
        --no-locale >"$PG_TEST_DIR/initdb.log" 2>&1; then
    pg_test_server_skip "initdb failed: $(tail -n 1 "$PG_TEST_DIR/initdb.log")"
    return 0
  fi
  local try port
  for try in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 40000))
    if "${run[@]}" "$bin/pg_ctl" -D "$PG_TEST_DIR/data" -l "$PG_TEST_DIR/server.log" -w -t 60 \
          -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$PG_TEST_DIR -c fsync=off -c max_connections=200" \
          start >/dev/null 2>&1; then
      export ZRV_TEST_PG="postgresql://postgres@127.0.0.1:$port/postgres"
      echo "== PostgreSQL test server on 127.0.0.1:$port ($PG_TEST_DIR)"
      return 0
    fi
  done
  pg_test_server_skip "the server did not start: $(tail -n 1 "$PG_TEST_DIR/server.log" 2>/dev/null)"
  return 0
}

pg_test_server_stop() {
  [ -n "${PG_TEST_DIR:-}" ] || return 0
  local bin run=()
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ "$(id -u)" -eq 0 ] && run=(runuser -u postgres --)
  if [ -f "$PG_TEST_DIR/data/postmaster.pid" ]; then
    "${run[@]}" "$bin/pg_ctl" -D "$PG_TEST_DIR/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$PG_TEST_DIR"
  PG_TEST_DIR=
}
