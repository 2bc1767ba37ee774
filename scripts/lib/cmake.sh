# Sourced by the build scripts: how they configure and build a CMake tree.

jobs=$(nproc)

# With ccache on the machine, every tree compiles through it, keyed by paths relative to the
# checkout: a rebuild, or a run in a fresh clone elsewhere on the same machine, reuses what an
# earlier run compiled with the same flags.
compiler_cache=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  compiler_cache=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# configure_tree DIR ARGS...: configures DIR from this checkout with Ninja.
configure_tree() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "${compiler_cache[@]}" "$@" >/dev/null
}

# build_tree DIR [--target T...]: builds on every core, showing the compiler's messages but not
# its progress lines; fails when the build fails.
build_tree() {
  cmake --build "$@" -j "$jobs" | { grep -vE '^\[[0-9]+/[0-9]+\]' || true; }
}
