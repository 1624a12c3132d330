#!/bin/sh
# Installs the build into a temporary prefix, as a user would (`cmake --install`), and checks the
# installation: the program, its modules in the library folder, the launcher entry, the icons and
# the AppStream metainfo are there, the launcher entry and the metainfo pass their validators, and
# the installed program starts (offscreen, in an empty home folder), shows its window and opens its
# modules from the prefix, not from the build. `pelko --version` and `pelko --help` answer with no
# display at all, and on an X display (Xvfb) the window's class is the StartupWMClass of the
# launcher entry, by which docks match the window to its entry.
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
            share/icons/hicolor/scalable/apps/$id.svg share/man/man1/pelko.1.gz \
            share/doc/pelko/copyright share/doc/pelko/changelog.Debian.gz; do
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
# In a terminal or over ssh: no display, no platform named.
for option in --version --help; do
  if ! env -i PATH=/usr/bin:/bin HOME="$tmp/home" timeout 60 "$prefix/bin/pelko" $option \
      >"$tmp/option.log" 2>&1; then
    fail "pelko $option failed without a display: $(cat "$tmp/option.log")"
  fi
  case $option in
    --version) grep -q "^pelko [0-9]" "$tmp/option.log" || fail "pelko --version printed: $(cat "$tmp/option.log")" ;;
    --help) grep -q "^Usage: pelko" "$tmp/option.log" || fail "pelko --help printed: $(cat "$tmp/option.log")" ;;
  esac
done
# The manual page is the help's text.
gzip -dc "$prefix/share/man/man1/pelko.1.gz" | grep -qF -- '\-\-check\-modules' ||
  fail "the manual page does not describe --check-modules"

# The window's class on X11 (WM_CLASS "instance", "class") against the launcher entry's
# StartupWMClass. Waits for the window for up to two minutes.
wmclass=$(sed -n 's/^StartupWMClass=//p' "$desktop")
if [ -z "$wmclass" ]; then
  fail "$id.desktop has no StartupWMClass"
else
  cat >"$tmp/wmclass.sh" <<'SH'
"$1" & pid=$!
found=""
for _ in $(seq 1200); do
  found=$(xwininfo -root -tree 2>/dev/null | sed -n 's/.*: ("\([^"]*\)" "\([^"]*\)").*/\1 \2/p' | head -n 1)
  [ -n "$found" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
echo "$found"
SH
  classes=$(env -i PATH=/usr/bin:/bin HOME="$tmp/home" \
    xvfb-run -a -s "-screen 0 1280x800x24" sh "$tmp/wmclass.sh" "$prefix/bin/pelko" 2>"$tmp/xvfb.err")
  [ "${classes#* }" = "$wmclass" ] ||
    fail "the window's WM_CLASS is \"$classes\", the launcher entry's StartupWMClass \"$wmclass\" $(cat "$tmp/xvfb.err")"
fi
exit $status
