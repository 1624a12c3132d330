#!/bin/sh
# Fails when PROGRAM has the dynamic loader map, at start, a library that the program opens only
# when it needs it: libcurl (the first request), Qt Charts and OpenGL (the first chart), Qt Network (the
# first update check).
#
#   check_start_libraries.sh PROGRAM
set -eu
loaded=$(ldd "$1")
status=0
for library in libcurl libQt6Charts libQt6OpenGL libQt6Network; do
  if printf '%s\n' "$loaded" | grep -q "$library"; then
    echo "$1 loads $library at start"
    status=1
  fi
done
exit $status
