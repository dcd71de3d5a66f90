#!/usr/bin/env bash
# The desktop entry and AppStream data valid, and the Debian package built from a copy of the tree:
# passed by lintian, and its autopkgtest passed by the game it installs.
set -euo pipefail
cd "$(dirname "$0")/.."
desktop-file-validate data/tarnvik.desktop
appstreamcli validate --no-net data/com.quorvel.Tarnvik.metainfo.xml
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r . "$scratch/tarnvik"
cd "$scratch/tarnvik"
dpkg-buildpackage -us -uc
lintian --fail-on error,warning --display-info ../tarnvik_*.changes
dpkg -x ../tarnvik_*.deb ../root
TARNVIK=../root/usr/games/tarnvik debian/tests/play
