#!/usr/bin/env bash
# hopline-server on PostgreSQL: the store's unit tests and the end-to-end suite against a
# throwaway cluster in a temporary directory.
set -euo pipefail
build="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/tests/server/postgresCluster.sh"
trap pg_cluster_stop EXIT
pg_cluster_start
HOPLINE_TEST_POSTGRES="$PG_URL" "$build/tests/tests_server" --gtest_filter='Backends/StoreTest.*/1' --gtest_brief=1
python3 "$root/tests/server/e2e.py" "$build/server/hopline-server" --db "$(pg_cluster_database e2e)"
