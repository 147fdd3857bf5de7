#!/bin/sh
# Installs a built vitaro_*.deb on this machine with apt-get, runs the installed program
# (its version, a headless export from a user's folder), and removes the package again.
# It changes /usr, so it is a step of ./dev (./dev deb-check), not a test of the suite.
#   tests/install/deb_check.sh PATH/vitaro_VERSION_ARCH.deb
set -eu
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== apt-get install $deb"
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log"; exit 1; }
dpkg-query -W -f='${Package} ${Version}\n  Depends: ${Depends}\n' vitaro

echo "== installed files"
dpkg -L vitaro | grep -E '^/usr/(bin/|share/(applications|metainfo|mime/packages|icons)/.+\.)'
test "$(command -v vitaro)" = /usr/bin/vitaro

echo "== vitaro --version"
if ! vitaro --version 2>/dev/null; then
    echo "(no --version: the first line of --help)"
    vitaro --help | head -1
fi

echo "== headless export by the installed program"
python3 "$here/../app/export_documents.py" "$work/sheet.vtr" 3
(cd "$work" && HOME="$work/home" XDG_DATA_HOME="$work/home/data" vitaro --export sheet.vtr out.xlsx)
python3 -c 'import sys, zipfile; assert "xl/workbook.xml" in zipfile.ZipFile(sys.argv[1]).namelist()' \
    "$work/out.xlsx"
test ! -e /usr/bin/temp && test ! -e /usr/bin/temp.lock
test -d "$work/home/data/Vitaro"
echo "exported: $(stat -c %s "$work/out.xlsx") bytes; working folder under the user's data folder"

echo "== the desktop sees it"
xdg-mime query default application/x-vitaro

echo "== apt-get remove vitaro"
DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove -y -qq vitaro >"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log"; exit 1; }
test ! -e /usr/bin/vitaro
echo "== the .deb installed, ran and was removed"
