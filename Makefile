# Thin wrappers over cmake and ctest. `make demo` and `make test` are the two a newcomer needs.
BUILD   ?= build
TYPE    ?= RelWithDebInfo
JOBS    ?= $(shell nproc)
# ctest's limit per test: a net for a hang, never a speed check. The sanitized build runs
# two to five times slower, and CI may run it on a busy 2-core machine: it gets more.
TEST_TIMEOUT ?= 300
CMAKE_FLAGS ?=
ifeq ($(CI),true)
  CMAKE_FLAGS += -DKELVRA_WERROR=ON
endif

.PHONY: all deps configure build test demo san-configure sanitize bench fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout $(TEST_TIMEOUT)

demo: build
	@scripts/demo $(BUILD)

# One sanitizer build serves the sanitizer suite and the fuzz targets: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzzer's coverage on every unit, no optimisation and line tables
# only (what the reports need). Built once instead of twice, it saves CI a third of its time.
SAN_BUILD = build-asan
SAN_FLAGS = -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DKELVRA_SANITIZE=ON -DKELVRA_FUZZ=ON

# A build folder first made with another compiler makes cmake drop its cache, and with it this
# run's settings: it is configured again, and must then be the sanitized build.
san-configure: deps
	@$(MAKE) --no-print-directory configure BUILD=$(SAN_BUILD) TYPE=Debug CMAKE_FLAGS="$(CMAKE_FLAGS) $(SAN_FLAGS)"
	@grep -q '^KELVRA_SANITIZE:BOOL=ON' $(SAN_BUILD)/CMakeCache.txt || \
	  $(MAKE) --no-print-directory configure BUILD=$(SAN_BUILD) TYPE=Debug CMAKE_FLAGS="$(CMAKE_FLAGS) $(SAN_FLAGS)"
	@grep -q '^KELVRA_SANITIZE:BOOL=ON' $(SAN_BUILD)/CMakeCache.txt || \
	  { echo "$(SAN_BUILD) is not a sanitized build: remove it and run again" >&2; exit 1; }

sanitize: san-configure
	@$(MAKE) --no-print-directory test BUILD=$(SAN_BUILD) TYPE=Debug TEST_TIMEOUT=900 CMAKE_FLAGS="$(CMAKE_FLAGS) $(SAN_FLAGS)"

bench: deps
	@scripts/install-deps --bench
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVRA_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-bench -j $(JOBS) --target bench_programs
	@for b in build-bench/bench/*_bench; do echo "== $$b"; $$b; done
	@bench/whole_process.sh build-bench
	@bench/answer_ceiling_rss.py build-bench/bin/kelvra

# Every libFuzzer target for FUZZ_SECONDS (60) each, FUZZ_JOBS (JOBS) at a time; a crash fails.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)
fuzz: san-configure
	@cmake --build $(SAN_BUILD) -j $(JOBS) --target fuzz_programs
	@scripts/fuzz-run $(SAN_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

clean:
	rm -rf build build-asan build-bench build-fuzz build-order
