# Set-up and build commands (README.md):
#   make run      installs what building and running need, builds (zorvel-cli too), starts the window
#   make test     the same, plus the test libraries and Xvfb; every test (with sanitizers)
#   make fuzz     fuzzes every parser of outside data for a while (FUZZ_SECONDS each)
#   make package  the Debian package zorvel_<version>_<arch>.deb in $(BUILD_DIR)
#   make soak     long runs outside `make test` (about 9 minutes, see below)
#   make deps     installs everything any of these needs, Xvfb included
.PHONY: run test build deps package clean run-deps test-deps package-deps soak-deps fuzz \
	fuzz-build soak

BUILD_DIR ?= build/release
TEST_DIR  ?= build/test
FUZZ_DIR  ?= build/fuzz
SOAK_DIR  ?= build/soak
JOBS      ?= $(shell nproc)
# Seconds each fuzz target runs under `make fuzz` (every target of tests/fuzz).
FUZZ_SECONDS ?= 30

deps:
	@bash scripts/install-deps.sh all
run-deps:
	@bash scripts/install-deps.sh run
test-deps:
	@bash scripts/install-deps.sh test
package-deps:
	@bash scripts/install-deps.sh package
soak-deps:
	@bash scripts/install-deps.sh soak

$(BUILD_DIR)/build.ninja: | run-deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVEL_TESTS=OFF

build: run-deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) --target Zorvel zorvel-cli -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]; then \
	  echo "No graphical display found. Start Zorvel from a desktop session, or run it"; \
	  echo "under a virtual display: 'make deps' installs Xvfb first, then"; \
	  echo "'xvfb-run make run' starts it there (Ctrl+C ends it)."; \
	  exit 1; \
	fi
	./$(BUILD_DIR)/Zorvel

# Every test, in a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# under the offscreen platform (set per test through ctest); then each fuzz
# target for a few seconds, so that one that no longer builds or crashes at
# once is caught.
test: test-deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORVEL_SANITIZE=ON -DZORVEL_BENCH=OFF -DZORVEL_TESTS=ON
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
fuzz-build: test-deps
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

# The soak, outside `make test`, in a build without sanitizers of its own
# (SOAK_DIR): the window's random-input test for 100,000 steps (SOAK_STEPS),
# then zorvel-cli over 1 and 10 million generated CSV rows for each of ff, re,
# dp, flow and size, streamed into its standard input, with each run's peak
# memory, which must not grow with the rows (scripts/soak.sh). About 9
# minutes on two shared cores once built (bench/README.md, "Soak"): 4 for the
# window's 100,000 steps, 2 for size's 10 million sizings; the first run
# builds for a few minutes more.
soak: soak-deps
	@JOBS=$(JOBS) bash scripts/soak.sh $(SOAK_DIR)

# The program stripped, with its desktop files, as a Debian package (CPack).
package: package-deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) --target Zorvel zorvel-cli zorvel_docs -j $(JOBS)
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf build
