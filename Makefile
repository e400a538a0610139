# Entry points: `make play`, `make test`, `make build`, `make bench`.
RELEASE_DIR := build/release
ASAN_DIR    := build/asan
FUZZ_DIR    := build/fuzz
# Seconds each fuzz target runs for in `make fuzz`.
FUZZ_SECONDS ?= 60
# corpus folder:target, one per fuzz target (fuzz/*.cpp).
FUZZ_TARGETS := level:LevelLoaderFuzz save:SaveReaderFuzz input:InputScriptFuzz richtext:RichTextFuzz
JOBS        ?= $(shell nproc)
PLAY_ARGS   ?=

.PHONY: deps build play test bench fuzz clean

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

# libFuzzer (clang-14) over each target for FUZZ_SECONDS. New inputs that widen coverage go to
# build/fuzz/corpus; an input that fails is written into the target's corpus under fuzz/corpus,
# where `make test` replays it from then on.
$(FUZZ_DIR)/build.ninja:
	@./scripts/install-deps fuzz
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTENDRIL_FUZZ=ON

fuzz: $(FUZZ_DIR)/build.ninja
	@./scripts/install-deps fuzz
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(foreach t,$(FUZZ_TARGETS),$(lastword $(subst :, ,$(t))))
	@set -e; for t in $(FUZZ_TARGETS); do \
	  corpus=$${t%%:*}; target=$${t#*:}; mkdir -p $(FUZZ_DIR)/corpus/$$corpus; \
	  echo "== $$target for $(FUZZ_SECONDS) s"; \
	  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ./$(FUZZ_DIR)/$$target -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -artifact_prefix=fuzz/corpus/$$corpus/ $(FUZZ_DIR)/corpus/$$corpus fuzz/corpus/$$corpus; \
	done

# The render benchmarks need a display: without one they get a virtual one of their own.
bench: build
	$(if $(DISPLAY),,./scripts/with-display) ./$(RELEASE_DIR)/tendril_bench --benchmark_out=$(RELEASE_DIR)/bench.json --benchmark_out_format=json
	./scripts/bench-table $(RELEASE_DIR) $(RELEASE_DIR)/bench.json

clean:
	rm -rf build
