#!/usr/bin/env bash
# Installs the Debian packages that are missing for the given purpose ("run" or "test").
# Packages already present are left alone; apt-get runs only when something is missing.
set -euo pipefail

purpose=${1:-run}

# libpng and zlib: PNG files are encoded with them directly (recolorset/ImageFiles.cpp).
packages=(cmake make g++ pkg-config qtbase5-dev qtbase5-dev-tools qttools5-dev-tools fonts-dejavu-core libpng-dev zlib1g-dev)
# The manual pages are made from the programs' --help by help2man (a Perl program, which also
# reads the subcommands' help for the page and the bash completion) and installed gzipped.
packages+=(help2man perl gzip)
# The translations are compiled by lrelease through Qt5LinguistTools' CMake package; Qt's own
# German strings (the standard dialogs' buttons) come with Qt's translations.
packages+=(qttools5-dev qttranslations5-l10n)
# The Debian package is made by cpack in any build folder, its dependencies read by
# dpkg-shlibdeps from the programs that file finds.
packages+=(dpkg-dev file)
if [ "$purpose" = test ]; then
    # Benchmarks are built (not run) with the tests so that they never rot.
    packages+=(libbenchmark-dev)
    # CI checks the formatting of the code.
    packages+=(clang-format)
    # The desktop metadata is checked by the tool that software centres use to read it.
    packages+=(appstream)
    # The shader tests render through Mesa's software renderer without a display (EGL,
    # surfaceless) and check every shipped shader with the reference compiler.
    packages+=(libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri glslang-tools)
    # The preview page is drawn by headless Chromium with WebGL 2 on the CPU (SwiftShader).
    packages+=(chromium)
    # The Debian package is checked by lintian.
    packages+=(lintian)
    # The manual pages are rendered by man as a reader would, and the completion is loaded by
    # bash-completion in an interactive bash.
    packages+=(man-db bash-completion)
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "Missing packages (${missing[*]}) and no sudo to install them; install them as root." >&2
    exit 1
fi
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
