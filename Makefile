# The two commands a newcomer needs: `make play` and `make test`.
# Both install what is missing, configure and build first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: play test test-sanitized build setup configure bench format clean fuzz fuzz-smoke fuzz-build screenshots

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@$(BUILD)/quorbel $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(if $(FILTER),-R '$(FILTER)')

# Every test again in a debug build with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitized:
	@$(MAKE) --no-print-directory test BUILD=build-asan \
	  CMAKE_FLAGS="$(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DQUORBEL_SANITIZE=address,undefined -DQUORBEL_BENCH=OFF"

bench: build
	@$(BUILD)/quorbel_bench --benchmark_out=$(BUILD)/bench.json --benchmark_out_format=json $(ARGS)

# The pictures of docs/screenshots/, drawn offscreen from a fixed seed and a fresh data folder.
screenshots: build
	@rm -rf $(BUILD)/screenshot-data
	@for scene in $$(grep -o '"[A-Za-z0-9]*"' assets/build.json | tr -d '"' | grep -vx scenes); do \
	  name=$$(echo $$scene | tr 'A-Z' 'a-z'); \
	  $(BUILD)/quorbel --data-dir $(BUILD)/screenshot-data --seed 3 screenshot docs/screenshots/$$name.png --scene $$scene --frames 120 || exit 1; \
	done
	@$(BUILD)/quorbel --data-dir $(BUILD)/screenshot-data --seed 3 screenshot docs/screenshots/game@2x.png --scene Game --scale 2

format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD)

# Fuzzing the file readers (clang only) in a build folder of its own, with coverage and
# sanitizers; the normal build is not touched. Each fuzzer runs on a copy of its seeds in
# fuzz/corpus, under $(FUZZ_BUILD)/fuzz-runs/, where crashes are kept too.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 10

fuzz-build:
	@QUORBEL_WITH_FUZZ=1 bash scripts/setup.sh
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
	  -DQUORBEL_FUZZ=ON -DQUORBEL_TESTS=OFF -DQUORBEL_BENCH=OFF -DQUORBEL_WERROR=ON \
	  -DQUORBEL_SANITIZE=fuzzer-no-link,address,undefined >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target quorbel_fuzzers

fuzz: fuzz-build
	@bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-smoke: fuzz-build
	@bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SMOKE_SECONDS)
