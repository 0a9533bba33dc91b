# The two commands a player and a maintainer need: `make play` and `make test`.
PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: play test test-sanitize test-tsan tidy bench fuzz crash-test build deps clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	build/pottery $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

test-sanitize: PRESET = sanitize
test-sanitize: test

# The tests that run work on other threads, under ThreadSanitizer in build-tsan/.
test-tsan: PRESET = tsan
test-tsan: test

# clang-tidy (.clang-tidy) over every source of the build, JOBS at a time.
tidy: build
	@JOBS=$(JOBS) scripts/tidy build

bench: build
	@scripts/run-bench

# The game killed at random moments, its files checked after each kill: TRIALS kills (200),
# SEED to replay a run.
crash-test: build
	@TRIALS="$(TRIALS)" SEED="$(SEED)" scripts/crash-test

# libFuzzer targets of fuzz/, built with clang in build-fuzz/: FUZZ_SECONDS each (default 60),
# FUZZ_TARGETS="png gif" to run some of them.
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_TARGETS="$(FUZZ_TARGETS)" JOBS=$(JOBS) scripts/fuzz

clean:
	rm -rf build build-sanitize build-tsan
