#!/usr/bin/env bash
# Fails, listing the files, when a C++ file of the project is not formatted as .clang-format says.
# scripts/format.sh formats them.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null || { echo "clang-format is missing: install clang-format (scripts/deps.sh test)" >&2; exit 1; }
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
