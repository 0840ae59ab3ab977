#!/usr/bin/env bash
# Installs the build into a fresh temporary prefix, checks what it laid down, then starts the
# installed program as the desktop does (no CALENDRA_SHARE, no CALENDRA_MODULES: it finds its
# files from its own place) on a fresh installation root, and checks that it laid down its
# shipped copy there. The prefix lies outside the build folder, so nothing of the build is found.
#   install_run.sh <build folder> <bin dir> <shipped copy dir> <module dir> <data dir>
set -euo pipefail
build=$1 bindir=$2 shipped=$3 modules=$4 datadir=$5
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d /tmp/calendra-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
"${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 || { cat "$prefix/install.log"; exit 1; }

fail() { echo "$*"; exit 1; }
[ -x "$prefix/$bindir/calendra" ] || fail "missing $bindir/calendra"
[ -f "$prefix/$modules/libcalendra_qpdfstep.so" ] || fail "missing $modules/libcalendra_qpdfstep.so"
for f in sources/icon.ico sources/images/wallcalendar.jpg data/csettings.json data/holidays.json; do
  [ -f "$prefix/$shipped/$f" ] || fail "missing $shipped/$f"
done
entry=$prefix/$datadir/applications/calendra.desktop
[ -f "$entry" ] || fail "missing $datadir/applications/calendra.desktop"
desktop-file-validate "$entry"
grep -qx "Exec=\"$prefix/$bindir/calendra\"" "$entry" || fail "the entry does not start $prefix/$bindir/calendra: $(grep ^Exec= "$entry")"
for size in 16 32 48 64 128 256; do
  [ -f "$prefix/$datadir/icons/hicolor/${size}x${size}/apps/calendra.png" ] || fail "missing the ${size}x${size} icon"
done
# No path of the build folder is written into the program's constants (its debug information
# names the sources, which is no matter): neither as UTF-8 nor as the UTF-16 of a Qt string.
objcopy -O binary --only-section=.rodata "$prefix/$bindir/calendra" "$prefix/rodata"
python3 - "$prefix/rodata" "$(cd "$build" && pwd)" <<'PY' || fail "the installed program names the build folder"
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(any(sys.argv[2].encode(c) in data for c in ("utf-8", "utf-16-le")))
PY

unset CALENDRA_SHARE CALENDRA_MODULES
export CALENDRA_CHECK_SHIPPED="$prefix/$shipped"
bash "$here/run_calendra.sh" "$prefix/$bindir/calendra"
