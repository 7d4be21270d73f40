# Set-up, build, test and run of QuillVane4 on Debian 12.
#   make test     install missing packages (as root), build with sanitizers, compile each file
#                 alone, a short fuzz run with a fixed seed, then every test: the test programs side
#                 by side, each GUI one on an Xvfb display of its own
#   make fuzz     the longer fuzz run: FUZZ_SECONDS (600) per target
#   make check-alone  every source and header compiles on its own (make test runs it too)
#   make run      install missing packages (as root), optimised build, start the program
#   make install  optimised build, then install under /usr (root)
#   make format-check  every C++ file of the tree as clang-format (.clang-format) would write it

# `locales` holds the sources of the desktops of other languages that the tests make for themselves.
PACKAGES := cmake make g++ pkg-config libwxgtk3.2-dev libwxgtk-webview3.2-dev libsqlite3-dev \
            libcurl4-openssl-dev rapidjson-dev libgtest-dev ccache xvfb xauth clang-format \
            libx11-dev libxtst6 openbox clang libclang-rt-14-dev ninja-build ghostscript locales
TEST_DIR := build/test
FUZZ_DIR := build/fuzz
FUZZ_SECONDS := 600
RUN_DIR  := build/run
JOBS     := $(shell nproc)
STAGE    = $(abspath $(1))/stage/QuillVane4
# Ninja compiles a target's sources while the libraries it links are still being built, so every
# core stays busy from the lowest floor to the test programs.
GENERATOR := -G Ninja

# ccache hits across clones in other folders only with these two.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

MAKEFLAGS += --no-print-directory

# The C++ sources of the tree (not the build folders).
SOURCES = $(shell find QVLib Application tests tools fuzz -name '*.cpp' -o -name '*.h' | sort)

.PHONY: test run install deps clean format-check fuzz fuzz-build check-alone

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null \
	    | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    if [ "$$(id -u)" = 0 ]; then \
	        echo "Installing:" $$missing; \
	        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing \
	            >/dev/null || exit 1; \
	    else \
	        echo "Missing Debian packages; install them with:"; \
	        echo "  sudo apt-get install $$missing"; exit 1; \
	    fi; \
	fi
	@# A German desktop to try the program on (LANG=de_DE.UTF-8 make run); the tests make their own.
	@if [ "$$(id -u)" = 0 ] && ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then \
	    localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "The German locale could not be made."; \
	fi

# The test and fuzz builds start from nothing on a CI machine: a unity build compiles each header
# once per batch of sources instead of once per source, and line tables are all the debug
# information a sanitizer's report needs.
CI_OPTIONS := -DQV_UNITY=ON -DQV_DEBUG_INFO=-g1
$(TEST_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(TEST_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_TESTS=ON \
	    $(CI_OPTIONS)

$(RUN_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(RUN_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF

# The fuzz program: the library and the application compiled by clang with libFuzzer.
$(FUZZ_DIR)/CMakeCache.txt: | deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug \
	    -DQV_SANITIZE=ON -DQV_FUZZ=ON -DQV_TESTS=OFF $(CI_OPTIONS)

fuzz-build: deps $(FUZZ_DIR)/CMakeCache.txt
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target QVFuzz

fuzz: fuzz-build
	fuzz/run.sh $(FUZZ_DIR)/fuzz/QVFuzz long $(FUZZ_SECONDS)

# The unity batches of the test and fuzz builds hide a file that lacks an include (a file before it
# in its batch included it), which a build without batches shows: each file is compiled alone,
# syntax only, with its target's flags from the test build (tools/check-alone.cmake).
CHECK_ALONE = cmake -DBUILD_DIR=$(TEST_DIR) -DJOBS=$(JOBS) -P tools/check-alone.cmake

check-alone: deps $(TEST_DIR)/CMakeCache.txt
	cmake --build $(TEST_DIR) -j $(JOBS) --target QVResources
	$(CHECK_ALONE)

test: deps $(TEST_DIR)/CMakeCache.txt fuzz-build
	cmake --build $(TEST_DIR) -j $(JOBS)
	$(CHECK_ALONE)
	fuzz/run.sh $(FUZZ_DIR)/fuzz/QVFuzz short
	cd $(TEST_DIR) && ctest --output-on-failure --timeout 600 -j $(JOBS)

run: deps $(RUN_DIR)/CMakeCache.txt
	cmake --build $(RUN_DIR) -j $(JOBS)
	@if [ -x $(RUN_DIR)/QuillVane4 ]; then \
	    QV_INSTALL_DIR=$(call STAGE,$(RUN_DIR)) $(RUN_DIR)/QuillVane4; \
	else \
	    echo "QuillVane4 is not built yet: the application shell does not exist in this version."; \
	fi

install: deps $(RUN_DIR)/CMakeCache.txt
	cmake --build $(RUN_DIR) -j $(JOBS)
	cmake --install $(RUN_DIR) --prefix /usr

format-check: deps
	@clang-format --dry-run --Werror $(SOURCES) && echo "Every C++ file is formatted."

clean:
	rm -rf build
