#!/bin/sh
# A build copied elsewhere, as `cp -r build elsewhere` copies it: a program of one of the build's
# own folders (the test and benchmark programs live in tests/ and bench/) opens its modules from the
# copy, beside it, where the folder the build was configured in is not its own. The same program
# alone in a folder outside any build opens none (a build left on the machine may be of another
# version) and says which module it missed and where it looked.
#
#   check_copied_build.sh BUILD_FOLDER PROBE_PROGRAM
set -eu
build=$(cd "$1" && pwd -P)
probe=$2
folder=$(cd "$(dirname "$probe")" && pwd -P)
name=$(basename "$probe")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tmp=$(cd "$tmp" && pwd -P)
status=0
fail() {
  echo "check_copied_build: $*"
  status=1
}

case $folder in
  "$build"/*) relative=${folder#"$build"/} ;;
  *) echo "check_copied_build: $probe is not in a folder of $build"; exit 1 ;;
esac

# What a copy of the build holds of it: the build's own folder and the program's folder with the
# modules the build put in them (the objects and the rest are not needed to run the program).
copy=$tmp/copy
mkdir -p "$copy/$relative"
for file in "$build"/libpelko_*.so; do
  if [ -f "$file" ]; then cp "$file" "$copy/"; fi
done
cp "$probe" "$copy/$relative/"
for file in "$folder"/libpelko_*.so; do
  if [ -f "$file" ]; then cp "$file" "$copy/$relative/"; fi
done

env -i PATH=/usr/bin:/bin HOME="$tmp" QT_QPA_PLATFORM=offscreen "$copy/$relative/$name" >"$tmp/copied.log" 2>&1 ||
  fail "the program in the copied build did not open its modules: $(cat "$tmp/copied.log")"
for module in charts network; do
  grep -qx "module $module: $copy/$relative/libpelko_$module.so" "$tmp/copied.log" ||
    fail "the program in the copied build did not open libpelko_$module.so beside it: $(cat "$tmp/copied.log")"
done

mkdir "$tmp/alone"
cp "$probe" "$tmp/alone/"
if env -i PATH=/usr/bin:/bin HOME="$tmp" QT_QPA_PLATFORM=offscreen "$tmp/alone/$name" >"$tmp/alone.log" 2>&1; then
  fail "the program outside any build opened modules: $(cat "$tmp/alone.log")"
fi
for module in charts network; do
  grep -q "^module $module: not opened: .*libpelko_$module.so.*$tmp/alone" "$tmp/alone.log" ||
    fail "the program outside any build did not say that libpelko_$module.so is not in its folder: $(cat "$tmp/alone.log")"
done
exit $status
