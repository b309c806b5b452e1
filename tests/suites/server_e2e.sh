#!/usr/bin/env bash
# hopline-server end to end on its SQLite default: players, tickets, verified and forged runs,
# the boards, a crashing and a killed verifier, a graceful restart, rate limits and a fuzz loop.
set -euo pipefail
build="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
python3 "$root/tests/server/e2e.py" "$build/server/hopline-server"
