#!/usr/bin/env bash
# Runs a command under an X server of its own and stops the server after it:
#
#   scripts/with-xvfb.sh COMMAND [ARGUMENTS...]
#
# The server picks a free display number itself (-displayfd) and the command
# gets it in DISPLAY, so servers started at the same moment never share a
# number (xvfb-run -a can hand two of them the same one). QN_XVFB_SCREEN sets
# the screen (default 1024x768x24). Exits with the command's status.
set -euo pipefail
if ! command -v Xvfb >/dev/null; then
    echo "with-xvfb.sh: Xvfb is missing (scripts/install-deps.sh installs it)" >&2
    exit 127
fi
numberfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${QN_XVFB_SCREEN:-1024x768x24}" -nolisten tcp 3>"$numberfile" \
    2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$numberfile"' EXIT
for _ in $(seq 100); do
    [ -s "$numberfile" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
number=$(tr -dc '0-9' <"$numberfile")
if [ -z "$number" ]; then
    echo "with-xvfb.sh: Xvfb did not start" >&2
    exit 1
fi
status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
