#!/usr/bin/env bash
# Starts the built program on a virtual X display with a fresh installation root, waits until
# its main window titled "Calendra" exists, ends it the way the desktop session does (SIGTERM)
# and checks that it ended cleanly and prepared its root.
set -euo pipefail
exe=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export CALENDRA_HOME=$home
export QT_QPA_PLATFORM=xcb

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -u
  "$0" >"$CALENDRA_HOME/out.log" 2>&1 &
  pid=$!
  found=
  for _ in $(seq 1 300); do
    if xwininfo -root -tree 2>/dev/null | grep -q "\"Calendra\": (\"calendra\""; then found=1; break; fi
    kill -0 $pid 2>/dev/null || break
    sleep 0.2
  done
  if [ -z "$found" ]; then
    echo "no window titled Calendra appeared"; cat "$CALENDRA_HOME/out.log"; kill -KILL $pid 2>/dev/null; exit 1
  fi
  xwininfo -root -tree | grep "\"Calendra\": (\"calendra\""
  kill -TERM $pid
  for _ in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
  if kill -0 $pid 2>/dev/null; then echo "the program did not end on SIGTERM"; kill -KILL $pid; exit 1; fi
  wait $pid; rc=$?
  [ $rc -eq 0 ] || { echo "exit code $rc"; cat "$CALENDRA_HOME/out.log"; exit 1; }
' "$exe"

for d in sources data pdf; do [ -d "$home/$d" ] || { echo "missing $d"; exit 1; }; done
[ -f "$home/data/calendra.db" ] || { echo "missing data/calendra.db"; exit 1; }
# With CALENDRA_CHECK_SHIPPED naming a shipped copy: every file of its sources is in the root
# (hidden ones, such as a folder's .keep, are not laid down).
if [ -n "${CALENDRA_CHECK_SHIPPED:-}" ]; then
  n=0
  while IFS= read -r f; do
    [ -f "$home/sources/$f" ] || { echo "the shipped $f was not laid down"; exit 1; }
    n=$((n + 1))
  done < <(cd "$CALENDRA_CHECK_SHIPPED/sources" && find . -type f ! -path '*/.*' | sed 's|^\./||')
  [ $n -gt 0 ] || { echo "the shipped copy $CALENDRA_CHECK_SHIPPED holds no sources"; exit 1; }
  echo "$n shipped files laid down"
fi
echo "ok"
