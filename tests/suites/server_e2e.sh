#!/usr/bin/env bash
# hopline-server end to end on its SQLite default: players, tickets, verified and forged runs,
# the boards, a crashing and a killed verifier, a graceful restart, rate limits and a fuzz loop;
# then games playing against it, their runs checked by the game's own verifier.
set -euo pipefail
build="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
python3 "$root/tests/server/e2e.py" "$build/server/hopline-server"
# The same server with the game's own verifier, played by headless autoplayed games.
python3 "$root/tests/server/game_e2e.py" "$build"
