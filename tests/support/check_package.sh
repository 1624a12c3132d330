#!/bin/sh
# Makes the Debian package of the build (`cpack -G DEB`, as the README says) into a temporary folder
# and checks it as Debian's archive would: lintian reports no error and no warning, every package
# of Depends is named once, and no maintainer script is shipped (the program's modules are opened
# by their path and need no ldconfig).
#
#   check_package.sh CPACK BUILD_FOLDER
set -eu
cpack=$1
build=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
fail() {
  echo "check_package: $*"
  status=1
}

if ! (cd "$tmp" && "$cpack" -G DEB -B "$tmp" --config "$build/CPackConfig.cmake") >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  exit 1
fi
deb=$(find "$tmp" -maxdepth 1 -name 'pelko_*.deb' | head -n 1)
[ -n "$deb" ] || {
  cat "$tmp/cpack.log"
  echo "check_package: cpack made no pelko_*.deb"
  exit 1
}

# Errors and warnings fail; the informational tags are printed for the reader.
if ! lintian --fail-on error,warning --info "$deb" >"$tmp/lintian.log" 2>&1; then
  fail "lintian refused $(basename "$deb"):"
  cat "$tmp/lintian.log"
fi
if grep -q '^[EW]: ' "$tmp/lintian.log"; then
  fail "lintian reported:"
  grep '^[EW]: ' "$tmp/lintian.log"
fi

depends=$(dpkg-deb --field "$deb" Depends)
repeated=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (:].*//' | sort | uniq -d)
[ -z "$repeated" ] || fail "Depends names $(echo $repeated) more than once: $depends"
for package in libc6 libqt6widgets6 libcurl4 libssl3 ca-certificates libqt6svg6 adwaita-icon-theme; do
  echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (:].*//' | grep -qx "$package" ||
    fail "Depends does not name $package: $depends"
done

dpkg-deb --control "$deb" "$tmp/control"
for script in preinst postinst prerm postrm; do
  [ ! -e "$tmp/control/$script" ] || fail "the package ships a $script: $(cat "$tmp/control/$script")"
done
exit $status
