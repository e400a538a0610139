# Entry points: `make play`, `make test`, `make build`, `make bench`.
RELEASE_DIR := build/release
ASAN_DIR    := build/asan
JOBS        ?= $(shell nproc)
PLAY_ARGS   ?=

.PHONY: deps build play test bench clean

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

bench: build
	./$(RELEASE_DIR)/tendril_bench --benchmark_out=$(RELEASE_DIR)/bench.json --benchmark_out_format=json
	./scripts/bench-table $(RELEASE_DIR) $(RELEASE_DIR)/bench.json

clean:
	rm -rf build
