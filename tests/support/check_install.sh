#!/bin/sh
# Installs the build into a temporary prefix, as a user would (`cmake --install`), and checks the
# installation: the program, its modules in the library folder, the launcher entry, the icons and
# the AppStream metainfo are there, the launcher entry and the metainfo pass their validators, and
# the installed program starts (offscreen, in an empty home folder), shows its window and opens its
# modules from the prefix, not from the build.
#
#   check_install.sh CMAKE BUILD_FOLDER APP_ID
set -eu
cmake=$1
build=$2
id=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
status=0
fail() {
  echo "check_install: $*"
  status=1
}

"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" || {
  cat "$tmp/install.log"
  exit 1
}

for file in bin/pelko share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$id.svg; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done
[ -x "$prefix/bin/pelko" ] || fail "bin/pelko is not executable"
for size in 16 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  if [ ! -f "$png" ]; then
    fail "no ${size}x${size} icon"
    continue
  fi
  # The PNG's own header gives its size (IHDR: width and height, 4 bytes each, from byte 16).
  python3 - "$png" "$size" <<'PY' || fail "$png is not a ${size}x${size} PNG image"
import struct, sys
data = open(sys.argv[1], "rb").read(24)
size = int(sys.argv[2])
sys.exit(0 if data[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", data[16:24]) == (size, size) else 1)
PY
done
for module in charts network; do
  found=$(find "$prefix/lib" -name "libpelko_$module.so" 2>/dev/null)
  [ -n "$found" ] || fail "libpelko_$module.so was not installed under lib/"
done

desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $id.desktop"
grep -qx "Exec=pelko" "$desktop" || fail "$id.desktop does not start the installed program"
grep -qx "Icon=$id" "$desktop" || fail "$id.desktop does not name the installed icon"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$tmp/appstream.log" 2>&1 || {
  cat "$tmp/appstream.log"
  fail "appstreamcli refused $id.metainfo.xml"
}

# The installed program alone: an empty home, no AWS settings of the machine, offscreen.
mkdir "$tmp/home"
if ! env -i PATH=/usr/bin:/bin HOME="$tmp/home" QT_QPA_PLATFORM=offscreen \
    timeout 120 "$prefix/bin/pelko" --check-modules >"$tmp/start.log" 2>"$tmp/start.err"; then
  cat "$tmp/start.log" "$tmp/start.err"
  fail "the installed program did not start, show its window and open its modules"
fi
grep -q "^window: " "$tmp/start.log" || fail "the installed program showed no window"
for module in charts network; do
  grep -q "^module $module: $prefix/lib/.*libpelko_$module.so\$" "$tmp/start.log" ||
    fail "the installed program did not open libpelko_$module.so from $prefix/lib: $(cat "$tmp/start.log")"
done
exit $status
