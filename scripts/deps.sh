# Sourced by scripts/test and scripts/run: installs through apt-get whatever of the given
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
# its Chinese translation, fonts with Chinese glyphs, and Xvfb for looking at the real window.
SLIVRA_BUILD_PACKAGES=(
    g++ make cmake pkg-config
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
    fonts-wqy-zenhei fonts-arphic-uming
    desktop-file-utils appstream
)
SLIVRA_RUN_PACKAGES=(xvfb xauth)
# What scripts/fuzz needs beyond building: clang and its libFuzzer runtime.
SLIVRA_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
