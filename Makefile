# The README's commands. Each one runs the set-up first, so a fresh machine needs nothing else.
JOBS ?= $(shell nproc)
DEVRIYE := build/release/app/devriye

.PHONY: setup build play test bench fuzz check-content format clean

setup:
	@./scripts/setup

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build
	@$(DEVRIYE) $(ARGS)

test: setup
	@cmake --preset test >/dev/null
	@cmake --build --preset test -j $(JOBS)
	@ctest --preset test

bench: setup
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@tests/window/with_display.sh build/bench/bench/devriye_bench

# Not part of `make test`: each target runs FUZZ_SECONDS (default 60) and a finding fails it.
FUZZ_SECONDS ?= 60
fuzz:
	@./scripts/setup fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target content_fuzz console_fuzz store_fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) tests/fuzz/run

check-content: build
	@$(DEVRIYE) --headless --check-content

format:
	@clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	@rm -rf build
