# The two set-up commands: `make run` and `make test`.
.PHONY: run test build deps clean

BUILD_DIR ?= build/release
TEST_DIR  ?= build/test
JOBS      ?= $(shell nproc)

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
# under the offscreen platform (set per test through ctest).
test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORVEL_SANITIZE=ON -DZORVEL_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build
