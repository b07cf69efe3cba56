# Thin wrapper over CMake: `make run` starts Tessary, `make test` runs every test.
#
# Both share one Release build folder. Only test-only code (the test program,
# the fakes, tests/Support) is compiled at -Og (TESSARY_TEST_OPTIMISATION),
# which is where most of a cold `make test` goes; the libraries stay at
# Release's -O3, so that `make run` starts the build users get and nobody who
# runs both compiles every library twice. Only on CI, whose clone is tested and
# never run, are the libraries built at -Og (LIBRARY_OPTIMISATION).
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
FUZZ_DIR ?= build-fuzz
SANITIZE_DIR ?= build-sanitize
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := $(patsubst fuzz/%/,%,$(sort $(dir $(wildcard fuzz/*/*.cpp))))
JOBS ?= $(shell nproc)

.PHONY: all setup configure build run test bench fuzz sanitize screenshots clean

all: build

setup:
	@scripts/setup

# On CI (CI set in the environment, as CI runners do) the libraries are built
# at -Og: the clone is tested, never run, and builds in less time.
LIBRARY_OPTIMISATION ?= $(if $(CI),-Og)
# A CI clone is built once, cold: 64 sources a unity batch compile in about a
# seventh less CPU time than two batches of 32. A build that is edited keeps
# 32, since an edit recompiles its whole batch.
UNITY_BATCH_SIZE ?= $(if $(CI),64,32)

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DTESSARY_LIBRARY_OPTIMISATION=$(LIBRARY_OPTIMISATION) -DCMAKE_UNITY_BUILD_BATCH_SIZE=$(UNITY_BATCH_SIZE)

configure: setup $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/tessary

# Most tests wait on processes, displays and buses more than they compute:
# twice as many at once as cores keeps the cores busy.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(TEST_JOBS)

# BENCHES="StorageScan DuplicateScan" runs only those benches (every one by
# default: a whole run takes hours, some benches measure idle minutes).
BENCHES ?=
# IdleCost is bench/IdleCost.sh over the built application, with a new
# install's panel sections.
BENCH_BINARIES = $(filter-out IdleCost,$(BENCHES))
BENCH_PROGRAMS = $(if $(BENCHES),$(addprefix $(BENCH_DIR)/bench/,$(addsuffix _bench,$(BENCH_BINARIES))),$(BENCH_DIR)/bench/*_bench)
BENCH_IDLE = $(if $(BENCHES),$(filter IdleCost,$(BENCHES)),IdleCost)

bench: setup
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARY_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build $(BENCH_DIR) -j $(JOBS) $(if $(BENCHES),--target $(addsuffix _bench,$(BENCH_BINARIES)) $(if $(BENCH_IDLE),tessary))
	@{ for b in $(BENCH_PROGRAMS); do echo "== $$b"; $$b; done; \
	   if [ -n "$(BENCH_IDLE)" ]; then echo "== bench/IdleCost.sh"; PANEL_SECTIONS=default bench/IdleCost.sh $(BENCH_DIR)/tessary; fi; \
	} 2>&1 | tee $(BENCH_DIR)/bench.log
	@echo "== Measures beside their anchors"; grep '^MEASURE ' $(BENCH_DIR)/bench.log || true

# Each libFuzzer target for FUZZ_SECONDS from its seeds, FUZZ_JOBS targets at
# once (each may take libFuzzer's 2 GB), each with its log in
# $(FUZZ_DIR)/logs; what crashes one is kept in fuzz/<target>/crashes, which
# `make test` replays once it is fixed.
FUZZ_JOBS ?= $(shell jobs=$(JOBS); fit=$$(awk '/^MemTotal/ { print int($$2 / 2200000) }' /proc/meminfo); \
	[ "$$fit" -lt "$$jobs" ] && jobs=$$fit; [ "$$jobs" -lt 1 ] && jobs=1; echo $$jobs)
fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARY_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@mkdir -p $(FUZZ_DIR)/logs
	@printf '%s\n' $(FUZZ_TARGETS) | xargs -P $(FUZZ_JOBS) -I@ sh -c '\
		mkdir -p $(FUZZ_DIR)/corpus/@ fuzz/@/crashes; \
		if $(FUZZ_DIR)/fuzz/fuzz_@ -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-artifact_prefix=fuzz/@/crashes/ $(FUZZ_DIR)/corpus/@ fuzz/@/seeds >$(FUZZ_DIR)/logs/@.log 2>&1; \
		then echo "== @ $$(grep -m1 "stat::number_of_executed_units" $(FUZZ_DIR)/logs/@.log)"; \
		else echo "== @ FAILED ($(FUZZ_DIR)/logs/@.log)"; tail -n 40 $(FUZZ_DIR)/logs/@.log; exit 1; fi'

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer. With
# the sanitizers' checks inlined, gcc's bounds warnings fire on code it can no
# longer follow (Qt's unaligned reads of a QByteArray): they stay warnings here.
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-omit-frame-pointer \
	-Wno-error=array-bounds -Wno-error=stringop-overflow -Wno-error=maybe-uninitialized
#
# LeakSanitizer's tracer misreads the dynamic thread-local blocks this glibc
# hands the media libraries opened on first use, and crashes while scanning
# them; not following __tls_get_addr leaves those blocks unscanned, which can
# only add leak reports, never hide one.
sanitize: setup
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		"-DCMAKE_CXX_FLAGS=$(SANITIZE_FLAGS)" \
		"-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ASAN_OPTIONS=abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-suppressions.txt \
		ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# Offscreen pictures of the main window and the status menu, into build/screenshots.
screenshots: build
	mkdir -p $(BUILD_DIR)/screenshots
	TESSARY_SCREENSHOTS=$(CURDIR)/$(BUILD_DIR)/screenshots QT_QPA_PLATFORM=offscreen \
		$(BUILD_DIR)/tests/tessary_tests --gtest_filter='*Screenshots*'

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(FUZZ_DIR) $(SANITIZE_DIR)
