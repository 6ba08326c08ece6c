# Shared by scripts/run, scripts/test and scripts/bench; sourced, not run.
# shellcheck shell=bash

corvel_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Installs what is missing (a single dpkg-query when nothing is), then configures and builds
# the preset. Extra arguments are build targets; none builds everything.
corvel_build() {
  local preset="$1"
  shift
  "$corvel_root/scripts/setup" --quiet
  cd "$corvel_root" || return
  cmake --preset "$preset" --log-level=WARNING
  local targets=()
  (($# == 0)) || targets=(--target "$@")
  cmake --build --preset "$preset" "${targets[@]}"
}
