# Shared by ./play and ./test: installs the Debian packages the build needs when they are missing.
ESCAPE_PACKAGES="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
nlohmann-json3-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev \
libfontconfig-dev fonts-dejavu-core fonts-noto-core fonts-noto-cjk xvfb xauth"

# The fuzz targets need clang and its libFuzzer; without them ./test skips the fuzzing.
ESCAPE_FUZZ_PACKAGES="clang libclang-rt-14-dev"

# Sets ESCAPE_MISSING to the packages of the list that are not installed, and installs them when
# run as root. Fails when some are still missing.
escape_install_packages() {
  ESCAPE_MISSING=()
  for p in $1; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || ESCAPE_MISSING+=("$p")
  done
  [ ${#ESCAPE_MISSING[@]} -eq 0 ] && return 0
  [ "$(id -u)" -eq 0 ] || return 1
  echo "installing: ${ESCAPE_MISSING[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq --no-install-recommends "${ESCAPE_MISSING[@]}" >/dev/null
}

escape_install_deps() {
  escape_install_packages "$ESCAPE_PACKAGES" && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages; run as root:"
    echo "  apt-get install -y --no-install-recommends ${ESCAPE_MISSING[*]}"
  fi
  return 1
}

escape_install_fuzz_deps() {
  escape_install_packages "$ESCAPE_FUZZ_PACKAGES" && return 0
  echo "fuzz: missing ${ESCAPE_MISSING[*]}; the fuzz targets are skipped"
  return 1
}
