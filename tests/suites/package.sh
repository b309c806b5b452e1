#!/usr/bin/env bash
# The Debian package, as a user gets it: built by CPack from the Release build that scripts/play
# uses (so CI builds the game in Release once), unpacked into a throw-away folder with dpkg-deb.
# Its Depends must cover every library the game links, the desktop entry, icons and licence texts
# must be in place, and the unpacked game must run from there.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHOPLINE_TESTS=OFF >/dev/null
cmake --build "$build" -j "${HOPLINE_JOBS:-$(nproc)}" --target hopline hopline_icons >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb="$(echo "$work"/out/*.deb)"
[ -f "$deb" ] || { echo "package: cpack wrote no .deb" >&2; exit 1; }
dpkg-deb -x "$deb" "$work/root"
python3 "$root/tests/suites/package_check.py" "$deb" "$work/root"

# The unpacked game runs from a folder with no assets beside it and reads its built-in texts.
mkdir "$work/data"
cd "$work"
out="$(env -u HOPLINE_ASSETS "$work/root/usr/bin/hopline" --headless --frames 60 --data-dir "$work/data" 2>&1)"
echo "$out" | tail -1
grep -q "^hopline headless: 60 frames.*, 0 errors" <<<"$out" || { echo "package: the unpacked game did not run cleanly" >&2; exit 1; }
version="$("$work/root/usr/bin/hopline" --version)"
[ "$version" = "hopline $(dpkg-deb -f "$deb" Version)" ] ||
  { echo "package: --version says '$version', the package $(dpkg-deb -f "$deb" Version)" >&2; exit 1; }
echo "package: ok ($(du -k "$deb" | cut -f1) KB; Depends: $(dpkg-deb -f "$deb" Depends))"
