#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh Debug
# The desktop entry and the AppStream metainfo that the package installs.
desktop-file-validate resources/desktop/quillary.desktop
appstreamcli validate --no-net resources/desktop/example.quillary.Quillary.metainfo.xml
# The Debian package from this build, checked as the archive checks packages: no error, no warning.
(cd build && rm -f quillary_*.deb && cpack -G DEB >/dev/null && lintian --fail-on error,warning quillary_*.deb)
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure --timeout 300 -j2 "$@"
