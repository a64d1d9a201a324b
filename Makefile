# The whole set-up: `make play` runs the game, `make test` runs every test. Both install what is missing.
JOBS ?= $(shell nproc)
BUILD ?= build

.PHONY: deps configure build play test bench peers window-memory test-asan fuzz clean validate soak format \
        format-check web-tools web web-play test-web web-figures

deps:
	./scripts/install-deps.sh

configure: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Builds the game binary only (no tests, benchmarks or tools), then opens the window.
play: configure
	cmake --build $(BUILD) -j $(JOBS) --target gallop
	./$(BUILD)/gallop

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

# Plays every level of the level order with the autoplay bot for each target; fails on a level that
# cannot be won, cannot be lost at a gate, or does not load.
validate: build
	./$(BUILD)/gallop --validate-levels

bench: build
	@for b in $(BUILD)/bench_*; do [ -x $$b ] && $$b --benchmark_min_time=0.2 || exit 1; done

# The engine against Godot 3 on the same core (installs godot3-server when missing); CORE picks the core.
CORE ?= 2
peers: build
	BUILD=$(BUILD) ./bench/peers/run.sh $(CORE)

# Resident memory of the game in a window on a virtual X server, level 1 in play (installs xvfb).
window-memory: build
	BUILD=$(BUILD) ./bench/window-memory.sh

test-asan: deps
	@[ -f build-asan/CMakeCache.txt ] || cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DGG_SANITIZE=ON -DGG_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp ctest --test-dir build-asan --output-on-failure -j $(JOBS) --timeout 600

# Each fuzz target runs for FUZZ_SECONDS on its seed corpus in fuzz/corpus/<name> (with the dictionary
# fuzz/<name>.dict when there is one); crashes land in build-fuzz/.
FUZZ_SECONDS ?= 60
fuzz: deps
	@[ -f build-fuzz/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGG_FUZZ=ON -DGG_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target $(notdir $(basename $(wildcard fuzz/*_fuzz.cpp)))
	@for f in fuzz/*_fuzz.cpp; do n=$$(basename $$f .cpp); mkdir -p build-fuzz/corpus/$$n; \
	  echo "== $$n ($(FUZZ_SECONDS) s)"; \
	  dict=$$([ -f fuzz/$$n.dict ] && echo -dict=../fuzz/$$n.dict); \
	  (cd build-fuzz && ./$$n -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $$dict corpus/$$n ../fuzz/corpus/$$n) || exit 1; done

# Plays SOAK_LEVELS levels in a row with the autoplay bot and fails when object counts or memory grow.
SOAK_LEVELS ?= 2000
soak: configure
	cmake --build $(BUILD) -j $(JOBS) --target tool_soak
	./$(BUILD)/tool_soak $(SOAK_LEVELS)

# clang-format (the repository's .clang-format) over every C++ file: `make format` rewrites them,
# `make format-check` (run by CI) fails on the first file that is not formatted.
FORMAT_DIRS = platform game app tests bench tools fuzz cmake
FORMAT_FILES = find $(FORMAT_DIRS) -type f \( -name '*.cpp' -o -name '*.h' \) -print0
format: deps
	$(FORMAT_FILES) | xargs -0 clang-format -i
format-check: deps
	$(FORMAT_FILES) | xargs -0 clang-format --dry-run -Werror

# The web build: build-web/ holds the page (HTML, JavaScript, WebAssembly, packed assets). Its libraries
# are built once from their Debian sources into a cache outside the clone (scripts/web-deps.sh).
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
# emscripten's optimiser runs on node and needs Debian's acorn, which node does not search by itself.
WEB_ENV = NODE_PATH=/usr/share/nodejs

web-tools: deps
	./scripts/install-web-tools.sh

web: web-tools
	@mkdir -p $(WEB_BUILD)
	JOBS=$(JOBS) ./scripts/web-deps.sh $(WEB_BUILD)/web-deps.cmake
	@[ -f $(WEB_BUILD)/CMakeCache.txt ] || $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DGG_WEB_DEPS_FILE=$(CURDIR)/$(WEB_BUILD)/web-deps.cmake
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# Serves the web build on 127.0.0.1 (WEB_PORT; 0 picks a free port) and prints the address.
web-play: web
	node tests/web/serve.mjs $(WEB_BUILD) $(WEB_PORT)

# Plays the web build in headless Chromium emulating a phone, against the native build's bot.
test-web: web build
	./scripts/install-web-test.sh
	node tests/web/test_web.mjs --web $(WEB_BUILD) --native $(BUILD)/gallop

# The web build's figures, side by side with the native build in one run; the frame cost runs both
# on one core (GG_FIGURES_CORE=N picks it; GG_FIGURES_REPS=N sets the rounds).
web-figures: web build
	./scripts/install-web-test.sh
	node tests/web/test_web.mjs --web $(WEB_BUILD) --native $(BUILD)/gallop --figures

clean:
	rm -rf $(BUILD) build-asan build-fuzz $(WEB_BUILD)
