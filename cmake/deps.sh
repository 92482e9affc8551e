# Shared by ./play and ./test: installs the Debian packages the build needs when they are missing.
ESCAPE_PACKAGES="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
nlohmann-json3-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev \
libfontconfig-dev fonts-dejavu-core fonts-noto-core fonts-noto-cjk xvfb xauth"

escape_install_deps() {
  local missing=()
  for p in $ESCAPE_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "missing packages; run as root:"
    echo "  apt-get install -y --no-install-recommends ${missing[*]}"
    return 1
  fi
}

# The fuzz targets need clang and its libFuzzer; without them ./test skips the fuzzing.
ESCAPE_FUZZ_PACKAGES="clang libclang-rt-14-dev"

escape_install_fuzz_deps() {
  local missing=()
  for p in $ESCAPE_FUZZ_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null && return 0
  fi
  echo "fuzz: missing ${missing[*]}; the fuzz targets are skipped"
  return 1
}
