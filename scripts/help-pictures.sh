#!/usr/bin/env bash
# Makes the help pages' pictures again from today's windows: builds the picture program and the
# drive simulator, and writes monitor.png, plc.png, plc-timer.png and trend.png into
# app/help/pages/. Each window runs online to a drive simulator of its own, which the program starts
# on 127.0.0.1 and stops; the windows are drawn on Qt's offscreen platform, on a screen large enough
# for their full sizes.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${Q740_BUILD_DIR:-build}
scripts/build.sh q740-help-pictures q740-drive-sim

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
cp "$work/pictures/"{monitor,plc,plc-timer,trend}.png app/help/pages/
echo "app/help/pages/: monitor.png plc.png plc-timer.png trend.png made again"
