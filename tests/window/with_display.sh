#!/bin/sh
# Runs a command with a display of its own: a fresh Xvfb on a free display number. When Xvfb
# cannot start, the command runs without one and the window tests skip themselves, saying why.
dir=$(mktemp -d) || exit 1
if command -v Xvfb >/dev/null 2>&1; then
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
  pid=$!
  tries=0
  while [ ! -s "$dir/display" ] && [ $tries -lt 100 ] && kill -0 $pid 2>/dev/null; do
    sleep 0.05
    tries=$((tries + 1))
  done
fi
if [ -s "$dir/display" ]; then
  DISPLAY=":$(cat "$dir/display")" "$@"
  status=$?
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
else
  [ -n "$pid" ] && kill $pid 2>/dev/null
  env -u DISPLAY "$@"
  status=$?
fi
rm -rf "$dir"
exit $status
