# The two commands a newcomer needs: `make play` and `make test`.
# Both install what is missing, configure and build first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: play test test-sanitized leak-check build setup configure bench format clean fuzz fuzz-smoke fuzz-build screenshots web web-serve test-web web-screenshots bench-web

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

# Every test again in a debug build with AddressSanitizer and UndefinedBehaviorSanitizer;
# LeakSanitizer runs at the end of every test process, whatever ASAN_OPTIONS held before.
SANITIZED_FLAGS = $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DQUORBEL_SANITIZE=address,undefined -DQUORBEL_BENCH=OFF
WITH_LEAK_CHECK = ASAN_OPTIONS="$${ASAN_OPTIONS:+$$ASAN_OPTIONS:}detect_leaks=1"

test-sanitized:
	@$(WITH_LEAK_CHECK) $(MAKE) --no-print-directory test BUILD=build-asan CMAKE_FLAGS="$(SANITIZED_FLAGS)"

# Whole games end to end in the sanitizer build, each failing on any leak or sanitizer
# report: a recorded autoplay game, its replay, the two commands that print the saved
# files, and the window offscreen for a few seconds.
LEAK_DATA = build-asan/leak-check
leak-check:
	@$(MAKE) --no-print-directory build BUILD=build-asan CMAKE_FLAGS="$(SANITIZED_FLAGS)"
	@rm -rf $(LEAK_DATA) && mkdir -p $(LEAK_DATA)
	@$(WITH_LEAK_CHECK) build-asan/quorbel --data-dir $(LEAK_DATA)/data --seed 1 \
	  autoplay 1 --scene Game --record $(LEAK_DATA)/game.txt >/dev/null
	@$(WITH_LEAK_CHECK) build-asan/quorbel --data-dir $(LEAK_DATA)/data --seed 1 \
	  replay $(LEAK_DATA)/game.txt --scene Game --trace $(LEAK_DATA)/trace.jsonl
	@$(WITH_LEAK_CHECK) build-asan/quorbel --data-dir $(LEAK_DATA)/data saves >/dev/null
	@$(WITH_LEAK_CHECK) build-asan/quorbel --data-dir $(LEAK_DATA)/data reminders >/dev/null
	@$(WITH_LEAK_CHECK) SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build-asan/quorbel \
	  --data-dir $(LEAK_DATA)/data --seed 1 --renderer software --frames 300 >/dev/null
	@echo "leak-check: autoplay, replay, saves, reminders and the window ran with no leak"

bench: build
	@$(BUILD)/quorbel_bench --benchmark_out=$(BUILD)/bench.json --benchmark_out_format=json $(ARGS)

# The pictures of docs/screenshots/, drawn offscreen from a fixed seed and a fresh data folder;
# the pictures of play come from the input scripts (and saved preferences) of
# docs/screenshots/scripts/.
screenshots: build
	@rm -rf $(BUILD)/screenshot-data
	@for scene in $$(grep -o '"[A-Za-z0-9]*"' assets/build.json | tr -d '"' | grep -vx scenes); do \
	  name=$$(echo $$scene | tr 'A-Z' 'a-z'); \
	  $(BUILD)/quorbel --data-dir $(BUILD)/screenshot-data --seed 3 screenshot docs/screenshots/$$name.png --scene $$scene --frames 120 || exit 1; \
	done
	@$(BUILD)/quorbel --data-dir $(BUILD)/screenshot-data --seed 3 screenshot docs/screenshots/game@2x.png --scene Game --scale 2
	@for shot in pause levelpause aiming skin newbest hint balance levelsdone startagain newgame settings levelstars bestbeside dailycalendar dailydone; do \
	  rm -rf $(BUILD)/screenshot-$$shot && mkdir -p $(BUILD)/screenshot-$$shot; \
	  prefs=docs/screenshots/scripts/$$shot.prefs.json; \
	  if [ -f $$prefs ]; then cp $$prefs $(BUILD)/screenshot-$$shot/preferences.json; fi; \
	  saves=docs/screenshots/scripts/$$shot.saves; \
	  if [ -d $$saves ]; then cp -r $$saves $(BUILD)/screenshot-$$shot/saves; fi; \
	  $(BUILD)/quorbel --data-dir $(BUILD)/screenshot-$$shot screenshot docs/screenshots/$$shot.png \
	    --script docs/screenshots/scripts/$$shot.txt --frames 1 >/dev/null || exit 1; \
	done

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

# The game for the browser, into $(WEB_BUILD)/site/ (docs/web.md). The set-up script installs
# the toolchain and the browser, and builds the SDL libraries once into a cache outside
# the clone; its last line is that cache's folder. The game is compiled and linked for size
# with link-time optimisation (-Oz -flto): the download is what a phone waits for
# (docs/performance.md).
WEB_BUILD ?= build-web
WEB_PORT ?= 8615
WEB_HOST ?= 127.0.0.1

web:
	@mkdir -p $(WEB_BUILD) && bash scripts/setup-web.sh >$(WEB_BUILD)/sdl-prefix.txt && \
	  prefix=$$(tail -1 $(WEB_BUILD)/sdl-prefix.txt) && \
	  emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
	    "-DCMAKE_CXX_FLAGS_MINSIZEREL=-Oz -DNDEBUG -flto" \
	    -DQUORBEL_WEB_PREFIX="$$prefix" $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "web: the game is in $(WEB_BUILD)/site/ (make web-serve serves it)"

web-serve: web
	@node tests/web/serve.mjs $(WEB_BUILD)/site $(WEB_PORT) $(WEB_HOST)

# The web build played in headless Chromium at a phone's size, with touch; the desktop
# build's program plays the greedy player's moves and replays the browser's session.
test-web: build web
	@cd tests/web && QUORBEL_SCREENSHOTS=$(QUORBEL_SCREENSHOTS) QUORBEL_SITE=$(CURDIR)/$(WEB_BUILD)/site QUORBEL_NATIVE=$(CURDIR)/$(BUILD)/quorbel \
	  node --test --test-concurrency=1 game.test.mjs

# The web build's sizes, start-up, drag and idle figures (docs/performance.md).
bench-web: web
	@node bench/web/page_bench.mjs $(WEB_BUILD)/site $(or $(RUNS),5) $(REFERENCE_SITE)

# The browser tests, keeping their screenshots of the page in docs/screenshots/web/.
web-screenshots:
	@$(MAKE) --no-print-directory test-web QUORBEL_SCREENSHOTS=$(CURDIR)/docs/screenshots/web
