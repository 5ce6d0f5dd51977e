# SPDX-License-Identifier: GPL-3.0-or-later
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
.PHONY: help deps test-deps package-deps ci-deps build build-tests run test package sanitize \
	check-style fuzz clean

help:
	@echo "make [build]   install what is missing, build the game into $(BUILD_DIR)/"
	@echo "make run       build, then start the game"
	@echo "make test      build with the tests, then run them all (ctest)"
	@echo "make package   the Debian package: dpkg-buildpackage in a clean copy, then lintian"
	@echo "make sanitize  the tests under AddressSanitizer and UBSan, in build-asan/"
	@echo "make check-style  clang-format and shellcheck over the tree"
	@echo "make fuzz      build with Clang in build-clang/, fuzz the options file, the messages and the handshake, a minute each"
	@echo "make clean     remove $(BUILD_DIR)/, build-asan/ and build-clang/"

deps:
	@bash tools/install-deps.sh

test-deps:
	@bash tools/install-deps.sh --tests

package-deps:
	@bash tools/install-deps.sh --package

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

# The .deb as an archive builds it: `dpkg-buildpackage -us -uc -b` in a clean copy of the
# checkout, then lintian, failing on any error or warning; the .deb is kept in $(BUILD_DIR)/.
package: package-deps
	@bash tools/make-package.sh $(BUILD_DIR) $(JOBS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in its own folder,
# but for the tests labelled real-time (the screen reader's): they time the program against a
# reader running beside it, and a sanitized program is several times slower than a player's.
sanitize: test-deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTRIVO_SANITIZE=ON -DBUILD_TESTING=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) --label-exclude real-time

# Every C++ file git knows in the committed style (.clang-format), and every shell script
# without a shellcheck warning (.shellcheckrc lets it follow the sourced helpers).
check-style: ci-deps
	@echo "Checking the C++ style and the shell scripts"
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
	@git ls-files -z '*.sh' | xargs -0 shellcheck -S warning

# The whole tree built once with Clang, in its own folder, and the fuzz targets (libFuzzer,
# Clang only), the options file's, the network messages' and the bytes a stranger sends before
# the key exchange, each run for FUZZ_SECONDS; what they find is kept in build-clang/fuzz/.
FUZZ_SECONDS ?= 60
fuzz: ci-deps
	cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
		-DBUILD_TESTING=ON >/dev/null
	cmake --build build-clang -j $(JOBS)
	@mkdir -p build-clang/fuzz/corpus
	build-clang/trivo_options_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=512 \
		-artifact_prefix=build-clang/fuzz/ -print_final_stats=1 build-clang/fuzz/corpus
	@mkdir -p build-clang/fuzz/messages
	build-clang/trivo_messages_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=1600 \
		-artifact_prefix=build-clang/fuzz/messages- -print_final_stats=1 build-clang/fuzz/messages \
		tests/net/messages-seeds
	@mkdir -p build-clang/fuzz/session
	build-clang/trivo_session_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=512 \
		-artifact_prefix=build-clang/fuzz/session- -print_final_stats=1 build-clang/fuzz/session

clean:
	rm -rf $(BUILD_DIR) build-asan build-clang
