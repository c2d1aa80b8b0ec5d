# The two set-up commands of the README, and a few for developers.
#   make play   installs what is missing, builds, and plays the demo story
#   make check  installs what is missing, builds, runs every test in the release build and
#               again in a build with sanitizers
#   make bench  builds and runs every benchmark (BENCH_ARGS go to each program)
JOBS    ?= $(shell nproc)
CMAKE   ?= cmake
BUILD   := build
CHECK   := build-check
FUZZDIR := build-fuzz
FUZZ_SECONDS ?= 60
BENCH_ARGS ?=
# The time limit, in seconds, of a test that has none of its own (cmake/brovel.cmake gives
# every test of the project one): a test that hangs fails instead of holding the run.
TEST_TIMEOUT ?= 600

.PHONY: all deps build play check test bench fuzz clean

all: build

deps:
	./scripts/install-deps.sh

$(BUILD)/build.ninja:
	$(CMAKE) -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROVEL_BENCH=ON

build: deps $(BUILD)/build.ninja
	$(CMAKE) --build $(BUILD) -j $(JOBS)

play: build
	cd $(BUILD)/game && ../bin/brovel

# The sanitizer tree also links brovel_odr_check, which fails on two different definitions
# of one type anywhere in the player (cmake/odr_check.cmake).
$(CHECK)/build.ninja:
	$(CMAKE) -S . -B $(CHECK) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBROVEL_SANITIZE=ON -DBROVEL_BENCH=OFF

# The release tree's tests run first: they are quick to build and to run, and a fault
# they show needs no sanitizer build to be seen.
check: build $(CHECK)/build.ninja
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout $(TEST_TIMEOUT)
	$(CMAKE) --build $(CHECK) -j $(JOBS)
	cd $(CHECK) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) --timeout $(TEST_TIMEOUT)

# Every benchmark program, then what the idle player costs.
bench: build
	for b in $(BUILD)/bench/*; do \
		if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$b"; "$$b" $(BENCH_ARGS) || exit 1; fi; \
	done
	bench/idle_cpu.sh $(BUILD)

fuzz: deps
	CC=clang CXX=clang++ $(CMAKE) -S . -B $(FUZZDIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DBROVEL_FUZZ=ON -DBROVEL_TESTS=OFF
	$(CMAKE) --build $(FUZZDIR) -j $(JOBS)
	for f in $(FUZZDIR)/fuzz/*; do \
		name=$$(basename $$f); mkdir -p $(FUZZDIR)/corpus/$$name; \
		$$f -max_total_time=$(FUZZ_SECONDS) $(FUZZDIR)/corpus/$$name tests/fuzz/corpus/$$name || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(CHECK) $(FUZZDIR)
