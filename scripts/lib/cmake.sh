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

# build_tree DIR [--target T...]: builds on every core, showing the compiler's messages and, in
# place of Ninja's line per file, a line each time another tenth of the build is done, and every
# 15 s a line saying it still compiles and for how long (the units of many files compiled as one
# can keep every tenth waiting for a minute); fails when the build fails.
build_tree() {
  local started ticker status=0
  started=$(date +%s)
  (
    # The sleep holds no copy of the output, so a reader of it sees its end once the build ends.
    while sleep 15 >/dev/null 2>&1; do
      echo "build: $1 still compiling, $(($(date +%s) - started)) s so far (a first build with an empty compiler cache takes a minute or two)"
    done
  ) &
  ticker=$!
  build_steps "$@" || status=$?
  kill "$ticker" 2>/dev/null || true
  wait "$ticker" 2>/dev/null || true
  return "$status"
}

build_steps() {
  cmake --build "$@" -j "$jobs" | awk -v tree="$1" '
    match($0, /^\[[0-9]+\/[0-9]+\]/) {
      split(substr($0, 2, RLENGTH - 2), step, "/")
      tenth = int(step[1] * 10 / step[2])
      if (step[2] >= 20 && tenth > shown) { shown = tenth; printf "build: %s %d of %d steps (%d%%)\n", tree, step[1], step[2], tenth * 10; fflush() }
      next
    }
    { print; fflush() }'
}
