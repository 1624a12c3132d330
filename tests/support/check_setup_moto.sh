#!/usr/bin/env bash
# scripts/setup --moto-only on a machine whose PATH has no moto_server sets moto up in a Python
# environment of the project's own and installs no Debian package (apt-get, dpkg and sudo are
# stand-ins here that write down any call). Where pip cannot reach its package index (here a closed
# port on loopback), it stops with a message that names moto and what to run, and leaves no
# half-made environment behind. An environment whose making stopped part way (no mark of a finished
# set-up) is no moto to use, and the next run makes it anew; a folder that is no Python environment
# stays as it is. The command the message gives works as written here: only the index stops it.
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
index="http://127.0.0.1:$port/simple/"

mkdir -p "$work/bin" "$work/home"
for tool in apt-get apt dpkg dpkg-query sudo; do
  printf '#!/bin/sh\necho "%s $*" >> "%s"\nexit 1\n' "$tool" "$work/installs" > "$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

venv="$work/moto"
mark=$(PELKO_MOTO_VENV="$venv" bash -c 'source "$1/scripts/moto-env"; echo "$pelko_moto_mark"' _ "$source_dir")
fail=0
status=0
run_setup() {  # NAME: scripts/setup --moto-only, its output in $work/NAME.out and .err
  status=0
  env -i HOME="$work/home" PATH="$work/bin:$system_path" PELKO_MOTO_VENV="$venv" \
    PIP_CONFIG_FILE=/dev/null PIP_INDEX_URL="$index" \
    "$source_dir/scripts/setup" --moto-only >"$work/$1.out" 2>"$work/$1.err" || status=$?
  if [ -s "$work/installs" ]; then
    echo "$1: scripts/setup --moto-only asked for packages:"; cat "$work/installs"; fail=1
    rm -f "$work/installs"
  fi
}
show() {  # NAME
  echo "--- $1 out:"; cat "$work/$1.out"; echo "--- $1 err:"; cat "$work/$1.err"
}
expect_stopped_at_index() {  # NAME
  local bad=0
  [ "$status" -eq 1 ] || { echo "$1: scripts/setup exited with $status, not 1"; bad=1; }
  grep -q "installing moto\[server\]" "$work/$1.out" || { echo "$1: scripts/setup did not say it sets moto up"; bad=1; }
  grep -q "moto, the AWS emulator" "$work/$1.err" || { echo "$1: the message does not name moto"; bad=1; }
  if grep -q "No such file" "$work/$1.err"; then echo "$1: setup ran what the environment does not have"; bad=1; fi
  if [ -e "$venv" ]; then echo "$1: a half-made environment was left at $venv"; bad=1; fi
  if [ "$bad" -ne 0 ]; then show "$1"; fail=1; fi
}
find_moto() {  # prints "found" or "none": what scripts/test and the moto fixture would conclude
  env -i PATH="$system_path" PELKO_MOTO_VENV="$venv" \
    bash -c 'source "$1/scripts/moto-env"; if pelko_find_moto; then echo found; else echo none; fi' _ "$source_dir"
}

# No environment yet.
run_setup fresh
expect_stopped_at_index fresh

# A making stopped during ensurepip: python and no pip. The next run makes it anew.
PATH=$system_path python3 -m venv --without-pip "$venv"
run_setup half
expect_stopped_at_index half
grep -q "did not finish; making it anew" "$work/half.out" || { echo "half: setup did not say it makes the environment anew"; show half; fail=1; }

# pip stopped after it wrote moto_server, before moto's dependencies: without the mark, no moto to
# use; with it, the one to use.
mkdir -p "$venv/bin"
printf '#!/bin/sh\nexit 0\n' > "$venv/bin/moto_server"
chmod +x "$venv/bin/moto_server"
[ "$(find_moto)" = none ] || { echo "moto-env takes an environment without the mark of a finished set-up"; fail=1; }
touch "$mark"
[ "$(find_moto)" = found ] || { echo "moto-env does not take an environment with the mark ($mark)"; fail=1; }
rm -rf "$venv"

# A folder that is no Python environment is someone else's: setup stops and leaves it as it is.
mkdir "$venv"
echo kept > "$venv/notes.txt"
run_setup other
if [ "$status" -ne 1 ] || ! grep -q "no Python environment" "$work/other.err" ||
   [ "$(cat "$venv/notes.txt" 2>/dev/null)" != kept ] || [ -e "$venv/pyvenv.cfg" ]; then
  echo "other: setup did not stop short of a folder that is no Python environment (status $status)"
  show other; fail=1
fi
rm -rf "$venv"

# What the message gives to run works as written on this machine (Debian's own pip refuses any
# install, "externally-managed-environment", before it looks at the index): each command makes its
# environment, and only the closed index stops it. Commands stand on lines of their own.
if grep -v '^    ' "$work/fresh.err" | grep -q "pip install"; then
  echo "the message gives a pip install in its text, not as a command of its own line"; show fresh; fail=1
fi
commands=$(sed -n 's/^    //p' "$work/fresh.err")
[ -n "$commands" ] || { echo "the message gives no command to run"; show fresh; fail=1; }
while IFS= read -r command; do
  [ -n "$command" ] || continue
  home="$work/home-$RANDOM"
  mkdir -p "$home"
  status=0
  env -i HOME="$home" PATH="$system_path" PIP_CONFIG_FILE=/dev/null PIP_INDEX_URL="$index" PIP_RETRIES=0 \
    bash -c "$command" >"$work/command.out" 2>"$work/command.err" || status=$?
  if [ "$status" -eq 0 ] || grep -q "externally-managed" "$work/command.err" ||
     ! grep -q "Could not find a version that satisfies the requirement moto\[server\]" "$work/command.err"; then
    echo "the message's command does not work as written, but for the index: $command (status $status)"
    show command; fail=1
  fi
done <<< "$commands"
exit $fail
