# The two set-up commands of the README, and a few for developers.
#   make play   installs what is missing, builds, and plays the demo story
#   make check  installs what is missing, builds with sanitizers, runs every test
JOBS    ?= $(shell nproc)
CMAKE   ?= cmake
BUILD   := build
CHECK   := build-check
FUZZDIR := build-fuzz
FUZZ_SECONDS ?= 60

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

$(CHECK)/build.ninja:
	$(CMAKE) -S . -B $(CHECK) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBROVEL_SANITIZE=ON

# The release tree is built as well, so that build/bin holds the tools after a check.
check: build $(CHECK)/build.ninja
	$(CMAKE) --build $(CHECK) -j $(JOBS)
	cd $(CHECK) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

bench: build
	for b in $(BUILD)/bench/*; do [ -x "$$b" ] && "$$b" || exit 1; done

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
