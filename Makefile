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

.PHONY: deps build play test bench fuzz web clean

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

test: deps $(ASAN_DIR)/build.ninja
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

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

# The page: index.html, tendril.js, tendril.wasm and tendril.data (content/ and the fonts) in
# build/web. scripts/web-deps makes (once, into its cache) the toolchain and the libraries for the
# browser and says where they are.
web:
	@env=$$(JOBS=$(JOBS) ./scripts/web-deps --env) && eval "$$env" && \
	  cmake -S . -B $(WEB_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_TOOLCHAIN_FILE="$$TENDRIL_WEB_TOOLCHAIN" -DTENDRIL_WEB_PREFIX="$$TENDRIL_WEB_PREFIX" \
	    -DTENDRIL_WEB_EH="$$TENDRIL_WEB_EH" -DTENDRIL_WEB_PAGE=$(abspath $(WEB_DIR)) && \
	  cmake --build $(WEB_BUILD_DIR) -j $(JOBS) --target tendril
	@echo "web: the page is in $(WEB_DIR)/"

clean:
	rm -rf build
