#!/usr/bin/env bash
# Makes the help pages' and the README's pictures again from today's windows: builds the picture
# programs and the drive simulator, and writes monitor.png, plc.png, plc-timer.png and trend.png
# into app/help/pages/, and main-window.png and compare-with-drive.png into docs/. Each window that
# is online runs to a drive simulator of its own, which the programs start on 127.0.0.1 and stop;
# the windows are drawn on Qt's offscreen platform, on a screen large enough for their full sizes.
# The pictures do not depend on when or how fast they are made: a second run leaves the files as
# the first wrote them.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${Q740_BUILD_DIR:-build}
scripts/build.sh q740-help-pictures q740-readme-pictures q740-drive-sim

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/screen.json" <<'EOF'
{ "screens": [ { "name": "help", "x": 0, "y": 0, "width": 1920, "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] }
EOF
# Nothing of the user's settings or data is read or written.
export Q740_SETTINGS_FILE="$work/Q740.ini"
export Q740_DATA_DIR="$work/data"
export Q740_TEST_LOOPBACK_ONLY=1
# The pictures do not depend on the language or time zone of the machine that makes them.
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC
QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json" \
  "$build_dir/bin/q740-help-pictures" --out "$work/pictures"
QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json" \
  "$build_dir/bin/q740-readme-pictures" --out "$work/readme"
cp "$work/pictures/"{monitor,plc,plc-timer,trend}.png app/help/pages/
cp "$work/readme/"{main-window,compare-with-drive}.png docs/
echo "app/help/pages/: monitor.png plc.png plc-timer.png trend.png made again"
echo "docs/: main-window.png compare-with-drive.png made again"
