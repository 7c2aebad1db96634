#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds and starts Quillary.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh Debug
exec build/quillary "$@"
