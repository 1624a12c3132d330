#!/usr/bin/env bash
# Starts or stops the moto AWS emulator for the integration tests.
#   moto_server.sh start STATE_FILE   picks a free port on 127.0.0.1, starts moto_server there,
#                                     waits until it answers, sets moto's no-docker Lambda and
#                                     writes "PID URL" to STATE_FILE
#   moto_server.sh stop STATE_FILE    stops that server and removes STATE_FILE
set -euo pipefail
cmd="${1:?start or stop}"
state="${2:?state file}"

case "$cmd" in
start)
  source "$(dirname "$0")/../../scripts/moto-env"
  if ! pelko_find_moto; then
    echo "moto_server was found neither on PATH nor in $pelko_moto_venv: the integration tests need moto's server, which scripts/setup installs." >&2
    exit 1
  fi
  if [ -f "$state" ]; then
    read -r oldpid _ < "$state" || true
    if [ -n "${oldpid:-}" ]; then kill "$oldpid" 2>/dev/null || true; fi
    rm -f "$state"
  fi
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
  log="${state%.state}.log"
  # AWS's own IAM policies (ReadOnlyAccess and the rest) exist only when moto loads them at start.
  MOTO_IAM_LOAD_MANAGED_POLICIES=true nohup moto_server -H 127.0.0.1 -p "$port" >"$log" 2>&1 &
  pid=$!
  url="http://127.0.0.1:$port"
  for _ in $(seq 1 150); do
    if curl -fsS -o /dev/null "$url/moto-api/" 2>/dev/null; then
      # Lambda without docker, set before any test makes a function: moto lists only the functions
      # made in the current mode, and its Invoke then echoes the payload.
      if ! curl -fsS -o /dev/null -X POST -H 'Content-Type: application/json' \
          -d '{"lambda": {"use_docker": false}}' "$url/moto-api/config"; then
        echo "moto_server did not accept the no-docker Lambda setting" >&2
        kill "$pid" 2>/dev/null || true
        exit 1
      fi
      echo "$pid $url" > "$state"
      echo "moto_server running at $url (pid $pid)"
      exit 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "moto_server exited while starting; its log:" >&2
      cat "$log" >&2
      exit 1
    fi
    sleep 0.2
  done
  echo "moto_server did not answer at $url within 30 seconds; its log:" >&2
  cat "$log" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
  ;;
stop)
  if [ -f "$state" ]; then
    read -r pid _ < "$state" || true
    if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null || true; fi
    rm -f "$state"
  fi
  ;;
*)
  echo "usage: moto_server.sh start|stop STATE_FILE" >&2
  exit 2
  ;;
esac
