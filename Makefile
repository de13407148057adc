# Two entry points: `make run` builds and starts the program, `make test`
# builds everything and runs every test (the same command CI runs).
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all run test sanitize clean

all:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_EXTRA)
	cmake --build $(BUILD) -j $(JOBS)

run: all
	./$(BUILD)/src/tarvelo

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_EXTRA=-DTARVELO_SANITIZE=ON

clean:
	rm -rf build build-sanitize
