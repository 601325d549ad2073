# The two set-up commands: `make run` and `make test`; `make fuzz` fuzzes the
# parsers of outside data.
.PHONY: run test build deps clean fuzz fuzz-build

BUILD_DIR ?= build/release
TEST_DIR  ?= build/test
FUZZ_DIR  ?= build/fuzz
JOBS      ?= $(shell nproc)
# Seconds each fuzz target runs under `make fuzz` (six targets).
FUZZ_SECONDS ?= 30

deps:
	@bash scripts/install-deps.sh

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) --target Zorvel -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]; then \
	  echo "No graphical display found: run it as 'xvfb-run make run', or from a desktop session."; \
	  exit 1; \
	fi
	./$(BUILD_DIR)/Zorvel

# Every test, in a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# under the offscreen platform (set per test through ctest); then each fuzz
# target for a few seconds, so that one that no longer builds or crashes at
# once is caught.
test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORVEL_SANITIZE=ON -DZORVEL_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@if command -v clang++ >/dev/null; then \
	  $(MAKE) --no-print-directory fuzz-build && \
	  cd $(FUZZ_DIR) && ctest --output-on-failure -j $(JOBS); \
	else \
	  echo "clang++ not found: the fuzz targets were not built."; \
	fi

# The fuzz targets: a clang build of their own (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) beside the g++ builds.
fuzz-build: deps
	cmake -S tests/fuzz -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# Each target for FUZZ_SECONDS from its seeds (tests/fuzz/corpus/<name>),
# one after the other; the inputs found are kept in $(FUZZ_DIR)/work/.
fuzz: fuzz-build
	@for fuzzer in $(FUZZ_DIR)/fuzz_*; do \
	  [ -f "$$fuzzer" ] && [ -x "$$fuzzer" ] || continue; \
	  name=$${fuzzer##*/fuzz_}; \
	  tests/fuzz/run-fuzzer.sh "$$fuzzer" tests/fuzz/corpus/$$name $(FUZZ_DIR)/work/$$name $(FUZZ_SECONDS) \
	    || exit 1; \
	done

clean:
	rm -rf build
