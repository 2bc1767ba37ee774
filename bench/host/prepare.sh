# Sourced by the benchmarks that drive the real host: builds it and the bare web view they
# measure it against. With --smoke, only what is missing is built and one short round runs.
export BENCH_SMOKE=0
[ "${1:-}" = --smoke ] && BENCH_SMOKE=1
if [ "$BENCH_SMOKE" = 0 ] || [ ! -x build/release/host/zarim-e2e ]; then ./scripts/build >/dev/null; fi
bench/host/build-bare.sh
