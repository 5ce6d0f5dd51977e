# The README's two set-up commands are `make run` and `make test`.
# Both install what is missing, configure and build into build/ (Release). `make run` and
# `make build` (also a bare `make`) need only the game's packages and build the game; `make
# test` adds the test packages and turns the tests on in the same build folder; `make package`
# makes the .deb with debhelper and checks it with lintian; `make help` lists the targets.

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

.DEFAULT_GOAL := build
.PHONY: help deps test-deps package-deps build build-tests run test package sanitize clean

help:
	@echo "make [build]   install what is missing, build the game into $(BUILD_DIR)/"
	@echo "make run       build, then start the game"
	@echo "make test      build with the tests, then run them all (ctest)"
	@echo "make package   the Debian package: dpkg-buildpackage in a clean copy, then lintian"
	@echo "make sanitize  the tests under AddressSanitizer and UBSan, in build-asan/"
	@echo "make clean     remove $(BUILD_DIR)/ and build-asan/"

deps:
	@bash tools/install-deps.sh

test-deps:
	@bash tools/install-deps.sh --tests

package-deps:
	@bash tools/install-deps.sh --package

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

# The .deb as an archive builds it: `dpkg-buildpackage -us -uc -b` in a clean copy of the
# checkout, then lintian, failing on any error or warning; the .deb is kept in $(BUILD_DIR)/.
package: package-deps
	@bash tools/make-package.sh $(BUILD_DIR) $(JOBS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in its own folder.
sanitize: test-deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTRIVO_SANITIZE=ON -DBUILD_TESTING=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) build-asan
