# Two entry points: `make run` builds and starts the program, `make check`
# builds everything and runs every test, plainly and under the sanitizers
# (the command CI runs). `make test` alone skips the sanitizer build.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all run test sanitize fuzz check clean

all:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_EXTRA)
	cmake --build $(BUILD) -j $(JOBS)

run: all
	./$(BUILD)/src/tarvelo

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_EXTRA="-DTARVELO_SANITIZE=ON -DTARVELO_BENCHMARKS=OFF"

# Each libFuzzer target for FUZZ_SECONDS (clang 14).
FUZZ_SECONDS ?= 20
fuzz:
	scripts/run_fuzzers.sh $(FUZZ_SECONDS)

# What CI runs: the plain build's tests last, so their summary closes the output.
check: fuzz sanitize test

clean:
	rm -rf build build-sanitize build-fuzz
