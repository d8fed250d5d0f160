# Shared by scripts/test --windows and scripts/package: the Windows cross
# build's libraries and the wine prefix its programs run in. Source it, then
# call windows_prepare BUILD_DIR [headless|x11].
#
# The Windows build kit (Qt and hidapi built for MinGW-w64, setup-wine.sh) is
# TESSALINE_WINDOWS_KIT, by default ../shared/windows beside the repository.
# Everything is unpacked into BUILD_DIR, never into the source tree.

windows_repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
windows_kit="${TESSALINE_WINDOWS_KIT:-$windows_repo/../shared/windows}"

# BUILD_DIR/sdk: Qt and hidapi from the kit, libxlsxwriter built below, and
# the build machine's header-only libraries (CLI11, nlohmann-json) linked in
# alone, so that the cross build finds nothing else of the build machine.
windows_sdk() {
  local sdk="$1" archive stamp f
  for archive in qt6-mingw-6.4.2.tar.xz hidapi-mingw-0.13.1.tar.xz setup-wine.sh; do
    if [[ ! -f "$windows_kit/$archive" ]]; then
      echo "$windows_kit/$archive is missing: set TESSALINE_WINDOWS_KIT to the Windows build kit" >&2
      return 1
    fi
  done
  mkdir -p "$sdk"
  for archive in qt6-mingw-6.4.2.tar.xz hidapi-mingw-0.13.1.tar.xz; do
    stamp="$sdk/.${archive}.unpacked"
    if [[ ! -f "$stamp" || "$windows_kit/$archive" -nt "$stamp" ]]; then
      rm -rf "$sdk/${archive%%-[0-9]*}"
      tar -xf "$windows_kit/$archive" -C "$sdk"
      touch "$stamp"
    fi
  done
  mkdir -p "$sdk/headers/include" "$sdk/headers/share/cmake/CLI11" "$sdk/headers/share/cmake/nlohmann_json"
  ln -sfn /usr/include/CLI "$sdk/headers/include/CLI"
  ln -sfn /usr/include/nlohmann "$sdk/headers/include/nlohmann"
  # The package files find their headers relative to where they lie.
  for f in /usr/share/cmake/CLI11/*.cmake; do ln -sf "$f" "$sdk/headers/share/cmake/CLI11/"; done
  for f in /usr/share/cmake/nlohmann_json/*.cmake; do ln -sf "$f" "$sdk/headers/share/cmake/nlohmann_json/"; done
  windows_xlsxwriter "$(cd "$sdk" && pwd)"
}

# SDK/xlsxwriter-mingw: libxlsxwriter for the .xlsx records, cross-built
# from the source package of Debian 12's version, against
# Debian's MinGW zlib (libz-mingw-w64-dev). apt fetches the source through a
# deb-src list of its own under SDK and checks it against the archive's
# signed index, so the machine's apt configuration stays as it is. Static, so
# nothing more ships beside the programs; built once per version.
windows_xlsxwriter_version=1.1.4-2
windows_xlsxwriter() {
  local sdk="$1"
  local prefix="$sdk/xlsxwriter-mingw" work="$sdk/xlsxwriter-source"
  local stamp="$prefix/.libxlsxwriter-$windows_xlsxwriter_version"
  [[ -f "$stamp" ]] && return 0
  rm -rf "$prefix" "$work"
  mkdir -p "$work/sources.list.d" "$work/lists/partial" "$work/cache/archives/partial"
  work="$(cd "$work" && pwd)"
  cat >"$work/sources.list.d/bookworm-src.sources" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  local apt=(apt-get -qq -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/sources.list.d"
    -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o APT::Sandbox::User=root)
  if ! (cd "$work" && "${apt[@]}" update && "${apt[@]}" source --download-only "libxlsxwriter=$windows_xlsxwriter_version" &&
    dpkg-source -x "libxlsxwriter_$windows_xlsxwriter_version.dsc" source) >"$work/fetch.log" 2>&1; then
    echo "Fetching Debian's libxlsxwriter source failed; see $work/fetch.log" >&2
    return 1
  fi
  # Debian's choices, but the bundled minizip and MD5: Debian has no MinGW build of either.
  if ! (cmake -G Ninja -S "$work/source" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$windows_repo/cmake/mingw-w64.toolchain.cmake" -DTESSALINE_WINDOWS_SDK="$sdk" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DUSE_SYSTEM_MINIZIP=OFF -DUSE_OPENSSL_MD5=OFF &&
    cmake --build "$work/build" && cmake --install "$work/build") >"$work/build.log" 2>&1; then
    echo "Building libxlsxwriter for Windows failed; see $work/build.log" >&2
    return 1
  fi
  touch "$stamp"
}

# A wine prefix of its own (headless: wine's null display driver, for the
# offscreen Qt platform; x11: a real display such as Xvfb).
windows_wine_prefix() {
  local prefix="$1" mode="$2"
  if [[ ! -f "$prefix/.tessaline-$mode" ]]; then
    rm -rf "$prefix"
    mkdir -p "$prefix"
    prefix="$(cd "$prefix" && pwd)"
    if ! sh "$windows_kit/setup-wine.sh" "$prefix" "$mode" >"$prefix.log" 2>&1; then
      echo "Making the wine prefix $prefix failed; see $prefix.log" >&2
      return 1
    fi
    touch "$prefix/.tessaline-$mode"
  fi
}

# Exports what running the cross-built programs under wine needs: the prefix,
# the folders of the DLLs they load, quiet wine.
windows_prepare() {
  local build="$1" mode="${2:-headless}"
  windows_sdk "$build/sdk" || return 1
  windows_wine_prefix "$build/wine-$mode" "$mode"
  local sdk
  sdk="$(cd "$build/sdk" && pwd)"
  export TESSALINE_WINDOWS_SDK="$sdk"
  export WINEPREFIX
  WINEPREFIX="$(cd "$build/wine-$mode" && pwd)"
  # A program that crashes ends at once: wine's debugger would wait for ever for someone to look.
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
  # wine hands no QT_* variable to its programs; WINEQT_* arrive as QT_*.
  export WINEQT_FORCE_STDERR_LOGGING=1 WINEQT_QPA_FONTDIR=Z:/usr/share/wine/fonts
  export WINEPATH="Z:$sdk/qt6-mingw/bin;Z:$sdk/hidapi-mingw/bin;Z:/usr/lib/gcc/x86_64-w64-mingw32/12-posix;Z:/usr/x86_64-w64-mingw32/lib"
}

# Keeps one wine server and wine's own services running for a whole run, so
# that each program starts in a fraction of a second. The services are started
# here, with no pipe of the caller open, so that they never hold one open for
# a program's reader.
windows_start_wine() {
  # A server left over from an interrupted run would refuse to be replaced.
  wineserver -k 2>/dev/null || true
  wineserver -p
  wine cmd /c exit </dev/null >/dev/null 2>&1
}
