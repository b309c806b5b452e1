#!/usr/bin/env bash
# Web suite: builds the web build (emscripten, into build/web_test): the shipped site (site/) and
# the test page (site-test/: the same game with the test hook the tests read). The shipped site
# must start and carry no test hook (web/tests/shipped.test.js); the test page is played in headless
# Chromium through playwright-core (web/tests/journey.test.js, then web/tests/store.test.js and
# web/tests/phone.test.js: what a phone's page meets; web/tests/online.test.js: a run handed to a
# local leaderboard server), then a short run in WebKitGTK
# (web/tests/webkit.test.js) and in Firefox over WebDriver BiDi (web/tests/firefox.test.js); one
# test page serves all three; pictures kept under
# <build>/artefacts/web_*.png. Usage: tests/suites/web_browser.sh <build dir>
set -euo pipefail
build="${1:?usage: web_browser.sh <build dir>}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"

fail() {
  echo "web_browser: FAILED: $*" >&2
  exit 1
}
command -v emcmake >/dev/null || fail "emscripten is not installed (scripts/setup installs it)"
[ -d web/node_modules/playwright-core ] || fail "web/node_modules is missing (scripts/setup runs npm ci in web/)"

export NODE_PATH=/usr/share/nodejs
web_build="build/web_test"
emcmake cmake -S . -B "$web_build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# Two jobs: the link is one long LTO step and CI has two cores.
cmake --build "$web_build" -j "$(( $(nproc) < 6 ? $(nproc) : 6 ))" --target hopline hopline_test_page

artefacts="$build/artefacts"
mkdir -p "$artefacts"
rm -f "$artefacts"/web_*.png
# The language file as the desktop's reader (pugixml) reads it, for the page's reader to match.
cmake --build "$build" --target xml_dump >/dev/null
"$build/tests/xml_dump" assets/language/lang.xml >"$artefacts/lang_pugixml.txt" || fail "xml_dump could not read the language file"
node web/tests/shipped.test.js "$web_build/site" "$artefacts" || fail "the shipped site"
# The journey holds the offer's and the advert's countdowns (the page's test hook) while it looks
# and taps, so a starved machine does not race them: one go, and a failure fails the suite.
node web/tests/journey.test.js "$web_build/site-test" "$artefacts" "$artefacts/lang_pugixml.txt" ||
  fail "the browser journey (pictures so far in $artefacts)"
# The saved state's own cases: a page closed mid-group, an earlier build's localStorage save.
node web/tests/store.test.js "$web_build/site-test" || fail "the browser store cases"
# The page on a phone: downloads, hiding, a lost context, Back, address parameters, screen sizes.
node web/tests/phone.test.js "$web_build/site-test" "$artefacts" || fail "the phone page checks (pictures so far in $artefacts)"
node web/tests/gamepad.test.js "$web_build/site-test" "$artefacts" || fail "the pad in the browser"
# A run swiped on the page against a local hopline-server (started and stopped by the test on a
# loopback port, its database in a temporary folder), verified and shown on the leaderboard.
cmake --build "$build" --target hopline-server >/dev/null
node web/tests/online.test.js "$web_build/site-test" "$artefacts" "$build/server/hopline-server" ||
  fail "the run handed to the leaderboard server (pictures so far in $artefacts)"
# The same build in WebKitGTK, the engine of iPhones' browsers, and in Firefox: both need a
# display (Xvfb's; headless Firefox offers no WebGL2 here).
on_display() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s '-screen 0 1080x1920x24' "$@"; fi
}
on_display node web/tests/webkit.test.js "$web_build/site-test" "$artefacts" || fail "the run in WebKitGTK"
on_display node web/tests/firefox.test.js "$web_build/site-test" "$artefacts" || fail "the run in Firefox"
echo "web_browser: passed; pictures kept in $artefacts"
