#!/usr/bin/env bash
# Installs what is missing, builds Tintwerk in build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j2 --target tintwerk
exec ./build/app/tintwerk "$@"
