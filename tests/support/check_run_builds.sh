#!/usr/bin/env bash
# scripts/run and scripts/run --demo build the app, the modules it opens, its launcher icons, manual
# page and changelog (what `cmake --install` installs), and nothing else (the tests and benchmarks
# are scripts/test's); scripts/test builds everything. A copy of scripts/
# runs with cmake, the set-up, the demo and the app stood in for, each writing down how it was
# called; then the targets scripts/run names must be targets of the real build in BUILD_DIR.
#
#   check_run_builds.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/pelko-run-check.XXXXXX")
trap 'rm -rf "$work"' EXIT

repo="$work/repo"
mkdir -p "$repo/scripts" "$repo/build" "$work/bin"
cp "$source_dir/scripts/run" "$source_dir/scripts/build" "$source_dir/scripts/test" "$source_dir/scripts/moto-env" "$repo/scripts/"
stand_in() {  # FILE WORD: a program that writes "WORD ARGS" to the log
  printf '#!/bin/sh\necho "%s $*" >> "%s"\n' "$2" "$work/calls" > "$1"
  chmod +x "$1"
}
stand_in "$repo/scripts/setup" setup
stand_in "$repo/scripts/demo" demo
stand_in "$repo/scripts/fuzz" fuzz
stand_in "$repo/build/pelko" app
stand_in "$work/bin/cmake" cmake
stand_in "$work/bin/ctest" ctest
stand_in "$work/bin/moto_server" moto_server
touch "$repo/build/build.ninja"

status=0
expect() {  # WHAT EXPECTED-LOG
  local got
  got=$(cat "$work/calls")
  if [ "$got" != "$2" ]; then
    printf '%s called:\n%s\ninstead of:\n%s\n' "$1" "$got" "$2"
    status=1
  fi
  rm -f "$work/calls"
}
# The job count scripts/build gives when it is set.
jobs=3
export PELKO_BUILD_JOBS=$jobs
app_build="cmake --build build -j$jobs --target pelko pelko_charts pelko_network pelko_icons pelko_docs"

PATH="$work/bin:$PATH" "$repo/scripts/run" --window-test
expect "scripts/run" "setup --no-moto
$app_build
app --window-test"

PATH="$work/bin:$PATH" "$repo/scripts/run" --demo --window-test
expect "scripts/run --demo" "setup 
$app_build
demo --window-test"

PATH="$work/bin:$PATH" "$repo/scripts/test"
expect "scripts/test" "setup 
cmake --build build -j$jobs
ctest --output-on-failure -j$(nproc) --timeout 600
fuzz "

# The names scripts/run builds are the build's own (a renamed target would fail the build).
for target in pelko pelko_charts pelko_network pelko_icons pelko_docs; do
  if ! ninja -C "$build_dir" -t query "$target" >/dev/null 2>&1; then
    echo "the build in $build_dir has no target $target"
    status=1
  fi
done
# The app and its modules need nothing of the tests.
test_inputs=$(ninja -C "$build_dir" -t inputs pelko pelko_charts pelko_network pelko_icons pelko_docs |
  grep -F -e "$source_dir/tests/" -e "$build_dir/tests/" || true)
if [ -n "$test_inputs" ]; then
  echo "the app's build takes in files of the tests:"
  printf '%s\n' "$test_inputs" | head -5
  status=1
fi
exit $status
