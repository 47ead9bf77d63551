# The README's commands. Each one runs the set-up first, so a fresh machine needs nothing else.
JOBS ?= $(shell nproc)
DEVRIYE := build/release/app/devriye

.PHONY: setup build play test bench check-content format clean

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

check-content: build
	@$(DEVRIYE) --headless --check-content

format:
	@clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	@rm -rf build
