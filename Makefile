# The README's commands. Each one runs the set-up first, so a fresh machine needs nothing else.
JOBS ?= $(shell nproc)
DEVRIYE := build/release/app/devriye

.PHONY: setup build play test bench soak fuzz web web-test check-content models format clean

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

# Not part of `make test`: the shipped city left to run for half an hour of play (a few minutes).
soak: setup
	@cmake --preset soak >/dev/null
	@cmake --build --preset soak -j $(JOBS) --target devriye_soak
	@build/soak/tests/soak/devriye_soak

# Not part of `make test`: each target runs FUZZ_SECONDS (default 60) and a finding fails it.
FUZZ_SECONDS ?= 60
fuzz:
	@./scripts/setup fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target content_fuzz console_fuzz store_fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) tests/fuzz/run

# The browser game: build/web/ holds the page, its loader, the .wasm and the data file.
WEB_BUILD := build/web-build
web:
	@./scripts/setup web
	@JOBS=$(JOBS) ./scripts/web-deps
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DDV_TESTS=OFF >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS) --target devriye
	@rm -rf build/web && mkdir -p build/web
	@cp $(WEB_BUILD)/app/index.html $(WEB_BUILD)/app/index.js $(WEB_BUILD)/app/index.wasm \
	  $(WEB_BUILD)/app/index.data build/web/
	@echo "web: build/web is ready; serve it with any static web server"

# Not part of `make test`: the browser game in headless Chromium, played with touches.
web-test: web
	@node --test tests/web/browser.test.mjs

check-content: build
	@$(DEVRIYE) --headless --check-content

# Not part of `make play` or `make test`: the models in content/models/*.glb are kept in git; this
# makes them again from the scripts in content/modeller/ with Blender, headless.
models:
	@mkdir -p build
	@blender -b --factory-startup --python-exit-code 1 -P content/modeller/build.py \
	  >build/models.log 2>&1 || { tail -30 build/models.log; exit 1; }
	@grep "^models:" build/models.log

format:
	@clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	@rm -rf build
