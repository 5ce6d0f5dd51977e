# The README's two set-up commands are `make run` and `make test`.
# Both install what is missing, configure and build into build/ (Release). `make run` and
# `make build` need only the game's packages and build the game; `make test` adds the test
# packages and turns the tests on in the same build folder; `make package` makes the .deb.

BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
MAKEFLAGS += --no-print-directory
# bash for pipefail: the build's exit status survives the filter below.
SHELL := bash

CACHE := $(BUILD_DIR)/CMakeCache.txt
CONFIGURE := cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
# The build with the "Built target" and "Automatic MOC" lines every target prints even when it
# has nothing to do left out: a build with nothing to do prints nothing, one with work shows
# what it compiles and links. Compiler errors and warnings come on stderr, unfiltered.
BUILD = set -o pipefail; cmake --build $(BUILD_DIR) -j $(JOBS) \
	| { grep --line-buffered -v -E '^\[ *[0-9]+%\] (Built target|Automatic (MOC|RCC) for target) ' || true; }

.PHONY: deps test-deps ci-deps build build-tests run test package sanitize check-style fuzz clean

deps:
	@bash tools/install-deps.sh

test-deps:
	@bash tools/install-deps.sh --tests

ci-deps:
	@bash tools/install-deps.sh --ci

# Configured once; CMake itself reconfigures when a CMake file changes. A build folder that
# already has the tests on keeps them.
build: deps
	@echo "Building the game in $(BUILD_DIR)/"
	@[ -f $(CACHE) ] || $(CONFIGURE) -DBUILD_TESTING=OFF >/dev/null
	@$(BUILD)

build-tests: test-deps
	@echo "Building the game and its tests in $(BUILD_DIR)/"
	@grep -qs '^BUILD_TESTING:BOOL=ON' $(CACHE) || $(CONFIGURE) -DBUILD_TESTING=ON >/dev/null
	@$(BUILD)

run: build
	@echo "Starting $(BUILD_DIR)/trivo"
	@./tools/run-main.sh $(BUILD_DIR)

test: build-tests
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The .deb (cpack -G DEB), checked first: its fields, its files, and the unpacked program
# started from elsewhere (ctest's deb_package_installs_and_runs). The checked one is kept.
package: build-tests
	@echo "Packaging the game and checking the package"
	@cd $(BUILD_DIR) && ctest -R '^deb_package_installs_and_runs$$' --output-on-failure
	@cp $(BUILD_DIR)/deb-check/package/*.deb $(BUILD_DIR)/
	@ls $(BUILD_DIR)/*.deb

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in its own folder.
sanitize: test-deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTRIVO_SANITIZE=ON -DBUILD_TESTING=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

# Every C++ file git knows in the committed style (.clang-format), and every shell script
# without a shellcheck warning (.shellcheckrc lets it follow the sourced helpers).
check-style: ci-deps
	@echo "Checking the C++ style and the shell scripts"
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
	@git ls-files -z '*.sh' | xargs -0 shellcheck -S warning

# The whole tree built once with Clang, in its own folder, and the options-file fuzz target
# (libFuzzer, Clang only) run for FUZZ_SECONDS; what it finds is kept in build-clang/fuzz/.
FUZZ_SECONDS ?= 60
fuzz: ci-deps
	cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
		-DBUILD_TESTING=ON >/dev/null
	cmake --build build-clang -j $(JOBS)
	@mkdir -p build-clang/fuzz/corpus
	build-clang/trivo_options_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=512 \
		-artifact_prefix=build-clang/fuzz/ -print_final_stats=1 build-clang/fuzz/corpus

clean:
	rm -rf $(BUILD_DIR) build-asan build-clang
