#!/usr/bin/env bash
# scripts/setup on a machine whose PATH has no moto_server sets moto up in a Python environment of
# the project's own; where pip cannot reach its package index, it stops with a message that names
# moto and the command to run, and leaves no half-made environment that a later run would take for
# a set-up one. The index here is a closed port on loopback.
#
#   check_setup_moto.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/pelko-setup-check.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The system's programs only: a moto_server of the machine's own Python is not on this PATH.
system_path=/usr/sbin:/usr/bin:/sbin:/bin
if PATH=$system_path command -v moto_server >/dev/null 2>&1; then
  echo "the system's own PATH has a moto_server: nothing to check"
  exit 77
fi
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')

venv="$work/moto"
status=0
env -i HOME="$work" PATH="$system_path" PELKO_MOTO_VENV="$venv" PIP_CONFIG_FILE=/dev/null \
  PIP_INDEX_URL="http://127.0.0.1:$port/simple/" \
  "$source_dir/scripts/setup" >"$work/out" 2>"$work/err" || status=$?

fail=0
if [ "$status" -ne 1 ]; then
  echo "scripts/setup exited with $status, not 1"; fail=1
fi
grep -q "installing moto\[server\]" "$work/out" || { echo "scripts/setup did not say it sets moto up"; fail=1; }
grep -q "moto, the AWS emulator" "$work/err" || { echo "the message does not name moto"; fail=1; }
grep -qF "$venv/bin/pip install 'moto[server]==" "$work/err" || { echo "the message does not give the command to run"; fail=1; }
if [ -e "$venv" ]; then echo "a half-made environment was left at $venv"; fail=1; fi
if [ "$fail" -ne 0 ]; then
  echo "--- out:"; cat "$work/out"; echo "--- err:"; cat "$work/err"
fi
exit $fail
