# Sourced by the scripts: installs through apt-get whatever of the given
# Debian packages is missing, and nothing when all are present.
slivra_install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and testing needs: compiler, CMake, GoogleTest, Google Benchmark, Qt 6 with
# its Chinese translation and the tools that make the program's English (lupdate, lrelease),
# fonts with Chinese glyphs, the desktop validators (entry, AppStream data, MIME database),
# poppler for reading the cutting sheet PDFs back, clang-format for the format check (with git,
# which lists the files it checks), the CBC/CLP solver of the stock planning, and Xvfb for
# looking at the real window.
SLIVRA_BUILD_PACKAGES=(
    g++ make cmake pkg-config
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n qt6-l10n-tools
    fonts-wqy-zenhei fonts-arphic-uming
    desktop-file-utils appstream man-db shared-mime-info libxml2-utils
    poppler-utils
    clang-format git
    coinor-libcbc-dev
)
SLIVRA_RUN_PACKAGES=(xvfb xauth)
# What scripts/package needs beyond the build: dpkg-shlibdeps (dpkg-dev, with file to find the
# programs), lintian and gzip for the manual page and changelog.
SLIVRA_PACKAGE_PACKAGES=(dpkg-dev file lintian gzip)
# What scripts/test-windows needs: the MinGW-w64 cross compiler with posix threads, Wine to run
# its programs, and GoogleTest's sources to build for Windows.
SLIVRA_WINDOWS_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix wine64 googletest)
# What scripts/build-qt-windows needs to build Qt for Windows from Debian's source package: apt
# and dpkg-source to fetch and unpack it, Ninja, the cross compiler and the host's Qt tools.
SLIVRA_QT_WINDOWS_PACKAGES=(apt dpkg-dev xz-utils cmake ninja-build g++-mingw-w64-x86-64-posix
    qt6-base-dev qt6-base-dev-tools)
# What scripts/wine-window needs to work the Windows program's window under Wine: a virtual X
# screen, xdotool to type and click, ImageMagick for the screenshot, poppler to read the PDF.
SLIVRA_WINE_WINDOW_PACKAGES=(wine64 xvfb xauth xdotool imagemagick poppler-utils)
# What scripts/package-windows needs beyond the Qt and the cross compiler: NSIS for the
# installer (the zip is CMake's own) and Qt's translations, whose Chinese texts it ships.
SLIVRA_PACKAGE_WINDOWS_PACKAGES=(nsis qt6-translations-l10n)
# What scripts/fuzz needs beyond building: clang and its libFuzzer runtime.
SLIVRA_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
