# SPDX-License-Identifier: GPL-3.0-or-later
# Two entry points: `make run` builds and starts the program, `make check`
# builds everything and runs every test, plainly and under the sanitizers,
# the threaded ones under ThreadSanitizer too (the command CI runs). `make
# test` alone skips the sanitizer builds. Each first installs the Debian
# packages that are missing (or says which): `make run`, `make serve` and
# `make install` only those that building and running need, the targets
# that build or run tests the test tools too.
# `make install` installs the program under PREFIX, `make deb` packages it.
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
WERROR ?= OFF
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELO_WERROR=$(WERROR) $(CMAKE_EXTRA)

.PHONY: all deps test-deps run serve installed install deb test golden soak sanitize tsan fuzz check clean

deps:
	@scripts/install-dependencies.sh

test-deps:
	@scripts/install-dependencies.sh --tests

all: test-deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

# Only the program itself, so that starting it does not wait for the tests.
run: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target tarvelo
	./$(BUILD)/src/tarvelo

# Only what is installed: the program, its manual page and the changelog.
installed: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target tarvelo_installed

# The program, its manual page, copyright file and changelog, and the shell
# completions under PREFIX, without the debug information; DESTDIR, when
# given, is put before PREFIX, to stage an install.
install: installed
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# The Debian package, in $(BUILD).
deb: installed
	cd $(BUILD) && cpack -G DEB

# The web page of `tarvelo serve`, built and started as `make run` does;
# LISTEN=HOST:PORT serves elsewhere than 127.0.0.1:8731.
serve: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target tarvelo
	./$(BUILD)/src/tarvelo serve $(if $(LISTEN),--listen $(LISTEN))

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Writes every golden file (transcripts, printer copies, path's and the views'
# outputs) from the program as it is: look at the diff before committing.
golden: all
	cd $(BUILD) && TARVELO_UPDATE_GOLDEN=1 ctest --output-on-failure -j $(JOBS) -R 'golden|e2e|ViewText'

# The long random soak of the full-screen program in tmux, left out of
# `make test`: SOAK_SECONDS sets its length, SOAK_SEED repeats a run.
soak: all
	cd $(BUILD) && ctest -C Soak -L soak --output-on-failure

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer;
# leaks inside the system's terminal and font libraries are theirs, not ours,
# and their tally is not printed, so that what a program writes stays its own.
sanitize:
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 $(MAKE) test BUILD=build-sanitize CMAKE_EXTRA="-DTARVELO_SANITIZE=ON -DTARVELO_BENCHMARKS=OFF"

# The tests of the code that runs on several threads (ctest label "threads")
# under ThreadSanitizer. Only their binaries are built: add a new one to
# TSAN_TARGETS and give its tests the label. The suppressions are those of
# libraries built without the sanitizer.
TSAN_TARGETS = tarvelo_threaded_tests
tsan: test-deps
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELO_WERROR=$(WERROR) -DTARVELO_TSAN=ON -DTARVELO_BENCHMARKS=OFF
	cmake --build build-tsan -j $(JOBS) --target $(TSAN_TARGETS)
	cd build-tsan && TSAN_OPTIONS=suppressions=$(CURDIR)/tests/tsan.supp:halt_on_error=1 ctest -L threads --output-on-failure -j $(JOBS)

# Each of the program's libFuzzer targets for FUZZ_SECONDS, each of the
# command line's inputs for FUZZ_INPUT_SECONDS (clang 14).
FUZZ_SECONDS ?= 20
FUZZ_INPUT_SECONDS ?= 12
fuzz: test-deps
	scripts/run_fuzzers.sh $(FUZZ_SECONDS) $(FUZZ_INPUT_SECONDS)

# What CI runs: the plain build's tests last, so their summary closes the output.
check: fuzz sanitize tsan test

clean:
	rm -rf build build-sanitize build-tsan build-fuzz
