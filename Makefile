# Thin wrapper over CMake: `make run` starts Tessary, `make test` runs every test.
#
# Both share one Release build folder. Only test-only code (the test program,
# the fakes, tests/Support) is compiled at -O1 (TESSARY_TEST_OPTIMISATION),
# which is where most of a cold `make test` goes; the libraries stay at
# Release's -O3. Building them at -O1 too would save about 7% more, but then
# `make run` would start a build unlike the one users get, or a second folder
# would compile every library twice for anyone who runs both.
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
JOBS ?= $(shell nproc)

.PHONY: all setup configure build run test bench screenshots clean

all: build

setup:
	@scripts/setup

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

configure: setup $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/tessary

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: setup
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARY_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bench/*_bench; do echo "== $$b"; $$b; done

# Offscreen pictures of the main window and the status menu, into build/screenshots.
screenshots: build
	mkdir -p $(BUILD_DIR)/screenshots
	TESSARY_SCREENSHOTS=$(CURDIR)/$(BUILD_DIR)/screenshots QT_QPA_PLATFORM=offscreen \
		$(BUILD_DIR)/tests/tessary_tests --gtest_filter='*Screenshots*'

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR)
