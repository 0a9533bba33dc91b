# The two commands a player and a maintainer need: `make play` and `make test`.
PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: play test test-sanitize bench build deps clean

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

bench: build
	@scripts/run-bench

clean:
	rm -rf build build-sanitize
