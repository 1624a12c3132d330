#!/usr/bin/env bash
# Every link of the build runs in the link pool, and the pool runs one link at a time: a link takes up
# to twice a compile's memory, and scripts/build counts its jobs by a compile's. A target made before
# the pool was set, or one given a pool of its own, would link beside another.
#
#   check_link_pool.sh BUILD_DIR
set -euo pipefail
build_dir=$1
if [ ! -f "$build_dir/build.ninja" ]; then echo "not a Ninja build: no pools to check"; exit 77; fi
status=0
depth=$(awk '/^pool pelko_link$/ { getline; sub(/^ *depth = /, ""); print }' "$build_dir/CMakeFiles/rules.ninja")
if [ "$depth" != 1 ]; then
  echo "the link pool runs ${depth:-no pool: an unbounded number of} links at once, not 1"
  status=1
fi
# Each link edge ("build OUT: CXX_..._LINKER__TARGET_CONFIG ...") and the pool its indented lines give.
outside=$(awk '
  function done_edge() { if (edge != "" && pool != "pelko_link") print edge " (pool: " (pool == "" ? "none" : pool) ")"; edge = "" }
  /^build / { done_edge(); if ($0 ~ /: [A-Z_]*_LINKER__/) { edge = $2; sub(/:$/, "", edge); pool = "" }; next }
  /^  pool = / { pool = $3; next }
  /^[^ ]/ { done_edge() }
  END { done_edge() }
' "$build_dir/build.ninja")
links=$(grep -cE '^build [^:]+: [A-Z_]*_LINKER__' "$build_dir/build.ninja" || true)
if [ "$links" -eq 0 ]; then echo "no link edge found in $build_dir/build.ninja"; status=1; fi
if [ -n "$outside" ]; then
  echo "links outside the link pool:"
  printf '%s\n' "$outside"
  status=1
fi
exit $status
