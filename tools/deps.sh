# Sourced by tools/run and tools/test: installs the Debian packages that are
# missing, with sudo when not root, and makes a comma locale for the tests.

delenie_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# delenie_install PACKAGE... : installs those of the packages that are missing.
delenie_install() {
    missing=""
    for p in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
        case "$status" in
            *" installed") ;;
            *) missing="$missing $p" ;;
        esac
    done
    if [ -n "$missing" ]; then
        echo "installing:$missing"
        delenie_as_root apt-get update -qq
        # shellcheck disable=SC2086
        delenie_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
    fi
}

DELENIE_BUILD_PACKAGES="g++ cmake make pkg-config qt6-base-dev libgl-dev libfontconfig-dev libxcb1-dev libxcb-damage0-dev fonts-liberation2 qt6-qpa-plugins"
DELENIE_TEST_PACKAGES="libgtest-dev libbenchmark-dev locales xvfb xauth xdotool x11-utils imagemagick \
x11-xserver-utils dbus dbus-x11 at-spi2-core python3-pyatspi python3-gi desktop-file-utils appstream dpkg-dev file valgrind strace lintian devscripts \
weston xwayland qt6-wayland xfwm4 orca speech-dispatcher"

# The Windows builds: MinGW-w64 cross compilers, GoogleTest's sources to build
# for Windows, Wine for both architectures, wixl and msitools for the MSI,
# osslsigncode and openssl for signing it (and its test certificate).
DELENIE_WINDOWS_PACKAGES="g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 googletest \
wine wine64 wine32:i386 wixl msitools python3 osslsigncode openssl"

# The web page: Emscripten and the node module acorn its optimiser needs,
# fontTools for the faces, Pillow for the icons, and the two browsers the page is tested in (with
# node's npm for the test driver, puppeteer-core, pinned by web/tests/package-lock.json).
DELENIE_WEB_PACKAGES="emscripten node-acorn nodejs googletest fonts-liberation2 python3-fonttools python3-brotli python3-pil \
chromium firefox-esr"

# delenie_enable_i386 : wine32 comes from the i386 architecture. When it is
# newly enabled, wine32:i386 is missing, so delenie_install reads the package
# lists again.
delenie_enable_i386() {
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        echo "enabling the i386 architecture for wine32"
        delenie_as_root dpkg --add-architecture i386
    fi
}

# The number-text tests switch to a locale whose decimal separator is a comma.
delenie_comma_locale() {
    if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
        echo "making the locale ru_RU.UTF-8"
        delenie_as_root localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
    fi
}
