#!/usr/bin/env bash
# Installs what is missing, builds everything in build/ and runs every test suite
# through CTest on the offscreen platform. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/deps.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTWERK_BUILD_TESTS=ON
cmake --build build -j2
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j2 --timeout 300
