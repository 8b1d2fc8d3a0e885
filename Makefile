# The two commands a new user needs: `make run` and `make test`.
BUILD_DIR   ?= build
ASAN_DIR    ?= build-asan
FUZZ_DIR    ?= build-fuzz
FUZZ_SECONDS ?= 20
BENCH_RUNS  ?= 5
BENCH_IDLE  ?= 60
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-sanitize fuzz bench format clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@if [ -n "$$CI" ]; then $(MAKE) --no-print-directory test-sanitize; fi
	@$(MAKE) --no-print-directory fuzz

# Core tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTOR_SANITIZE=ON \
	  -DVANTOR_BUILD_UI=OFF -DVANTOR_BUILD_BENCHMARKS=OFF >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS) -L core

# Every reader of outside data, fuzzed for a bounded time; any crash fails.
fuzz: deps
	@JOBS=$(JOBS) bash scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# BENCH_IDLE=5 gives a quick run of the window benchmark.
bench: build
	@bash scripts/run-benchmarks.sh $(BUILD_DIR)
	@bash scripts/bench-window.sh $(BUILD_DIR) --runs $(BENCH_RUNS) --idle $(BENCH_IDLE)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
