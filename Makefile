# Entry points: `make play`, `make test`, `make build`, `make bench`, `make web`.
RELEASE_DIR := build/release
# The browser build: CMake's files in WEB_BUILD_DIR, the page to serve in WEB_DIR.
WEB_BUILD_DIR := build/web-cmake
WEB_DIR     := build/web
ASAN_DIR    := build/asan
FUZZ_DIR    := build/fuzz
# Seconds each fuzz target runs for in `make fuzz`; with FUZZ_RUNS set, each target instead runs that
# many executions in all, split over FUZZ_JOBS processes that share the corpus.
FUZZ_SECONDS ?= 60
FUZZ_RUNS   ?=
FUZZ_JOBS   ?= 1
FUZZ_LIMIT  := $(if $(FUZZ_RUNS),-runs=$(shell echo $$(( ($(FUZZ_RUNS) + $(FUZZ_JOBS) - 1) / $(FUZZ_JOBS) ))),-max_total_time=$(FUZZ_SECONDS))
# corpus folder:target, one per fuzz target (fuzz/*.cpp).
FUZZ_TARGETS := level:LevelLoaderFuzz save:SaveReaderFuzz input:InputScriptFuzz richtext:RichTextFuzz
JOBS        ?= $(shell nproc)
PLAY_ARGS   ?=
# Where `make play-web` serves the page on 127.0.0.1.
WEB_PORT    ?= 8080
# The browser test's screenshots and browser profile.
WEB_TEST_DIR := build/web-test

.PHONY: deps build play test bench fuzz web play-web web-browser-test clean

deps:
	@./scripts/install-deps

$(RELEASE_DIR)/build.ninja: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_DIR)/build.ninja: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTENDRIL_SANITIZE=ON

build: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS)

play: build
	./$(RELEASE_DIR)/tendril $(PLAY_ARGS)

# Every test: the native ones under ASan/UBSan, then the browser build's unit tests under node (its
# headless runs checked against the ASan build's) and the page in a phone-sized headless Chromium.
test: deps $(ASAN_DIR)/build.ninja
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory web-unit-test WEB_NATIVE_DIR=$(ASAN_DIR)
	$(MAKE) --no-print-directory web-browser-test

# libFuzzer (clang-14) over each target (see FUZZ_SECONDS, FUZZ_RUNS). New inputs that widen coverage
# go to build/fuzz/corpus; an input that fails is written into the target's corpus under fuzz/corpus,
# where `make test` replays it from then on.
$(FUZZ_DIR)/build.ninja:
	@./scripts/install-deps fuzz
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTENDRIL_FUZZ=ON

fuzz: $(FUZZ_DIR)/build.ninja
	@./scripts/install-deps fuzz
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(foreach t,$(FUZZ_TARGETS),$(lastword $(subst :, ,$(t))))
	@set -e; for t in $(FUZZ_TARGETS); do \
	  FUZZ_LIMIT="$(FUZZ_LIMIT)" FUZZ_JOBS=$(FUZZ_JOBS) ./scripts/fuzz-target $(FUZZ_DIR) $${t#*:} $${t%%:*}; \
	done

# The render benchmarks need a display: without one they get a virtual one of their own.
# About the suite's time plus 80 s of window runs (scripts/bench-table).
bench: build
	@echo "bench: starting ($$(uptime | sed 's/.*load average/load average/'))"
	$(if $(DISPLAY),,./scripts/with-display) ./$(RELEASE_DIR)/tendril_bench --benchmark_out=$(RELEASE_DIR)/bench.json --benchmark_out_format=json
	./scripts/bench-table $(RELEASE_DIR) $(RELEASE_DIR)/bench.json

# The browser build's toolchain and libraries, built from Debian's packages into a cache outside the
# clone (scripts/web-deps --help); a second run only prints where they are.
.PHONY: web-deps
web-deps:
	@JOBS=$(JOBS) ./scripts/web-deps

# The browser build's CMake folder, configured with what scripts/web-deps made (once, into its cache),
# then built for the targets given: $(call web_build,TARGETS).
define web_build
env=$$(JOBS=$(JOBS) ./scripts/web-deps --env) && eval "$$env" && \
  cmake -S . -B $(WEB_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$$TENDRIL_WEB_TOOLCHAIN" -DTENDRIL_WEB_PREFIX="$$TENDRIL_WEB_PREFIX" \
    -DTENDRIL_WEB_EH="$$TENDRIL_WEB_EH" -DTENDRIL_WEB_PAGE=$(abspath $(WEB_DIR)) && \
  cmake --build $(WEB_BUILD_DIR) -j $(JOBS) --target $(1)
endef

# The page: index.html, tendril.js, tendril.wasm and tendril.data (content/ and the fonts) in
# build/web. scripts/web-deps makes (once, into its cache) the toolchain and the libraries for the
# browser and says where they are.
web:
	@$(call web_build,tendril)
	@echo "web: the page is in $(WEB_DIR)/"

# The unit tests built for the browser and run under node (scripts/web-unit-test lists what is left
# out and why), then headless runs under node checked byte for byte against the native game's, from
# WEB_NATIVE_DIR (the release or the ASan build, configured when missing).
WEB_NATIVE_DIR ?= $(RELEASE_DIR)
.PHONY: web-unit-test
web-unit-test: $(WEB_NATIVE_DIR)/build.ninja
	@$(call web_build,engine_tests codebase_tests level_tests app_tests tendril_node)
	cmake --build $(WEB_NATIVE_DIR) -j $(JOBS) --target tendril
	JOBS=$(JOBS) ./scripts/web-unit-test $(WEB_BUILD_DIR) $(WEB_NATIVE_DIR)/tendril

# Chromium and the npm packages that drive it (tests/web), when missing.
.PHONY: web-node-deps
web-node-deps:
	@./scripts/install-deps web

# The browser build's figures in a phone-sized headless Chromium, beside the native game's on this
# machine, printed as `make bench` prints its table (scripts/bench-web-table).
.PHONY: bench-web
bench-web: web web-node-deps $(RELEASE_DIR)/build.ninja
	@$(call web_build,tendril_node)
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target tendril
	./scripts/bench-web-table $(RELEASE_DIR) $(WEB_DIR) $(WEB_BUILD_DIR)

# Serves the page on 127.0.0.1 (a secure context, so its service worker and Web Locks work) and
# prints the address to open; WEB_PORT picks the port.
play-web: web
	node tests/web/serve.js $(WEB_DIR) $(WEB_PORT)

# The page in headless Chromium as a phone, by touch (tests/web/browser-test.js); screenshots of
# each step go to WEB_TEST_DIR.
web-browser-test: web web-node-deps
	node tests/web/browser-test.js $(WEB_DIR) $(WEB_TEST_DIR)

clean:
	rm -rf build
