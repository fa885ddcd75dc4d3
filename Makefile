# The two commands of the README, and a few more for developers.
BUILD ?= build
JOBS  ?= $(shell nproc)
DEMO  ?= $(BUILD)/demo

# What the demo runs on: kav32, kavfix that makes the folder, dbftool and
# the validator library cadcheck.so.
DEMO_TARGETS = kav32 kavfix dbftool cadcheck

.PHONY: deps configure build demo test bench fuzz clean

deps:
	bash scripts/deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the programs, not the tests and benchmarks. The demo folder is made
# once; later runs keep what was done in it.
demo: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(DEMO_TARGETS)
	test -d $(DEMO) || $(BUILD)/bin/kavfix demo $(DEMO)
	cd $(DEMO) && $(abspath $(BUILD))/bin/kav32

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAV_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	bash bench/run.sh build-bench

fuzz: deps
	bash fuzz/run.sh

clean:
	rm -rf $(BUILD) build-bench build-fuzz
