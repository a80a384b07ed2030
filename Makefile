# Two entry points on a fresh Debian machine (as root, or with sudo):
#   make run   installs what is missing, builds, and starts the launcher
#   make test  installs what is missing, builds, and runs every test
.PHONY: deps configure build run test bench clean

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build build -j "$$(nproc)"

# Only the program is built; it runs from the folder that holds its pictures.
run: configure
	cmake --build build -j "$$(nproc)" --target QuorvelLauncher
	cd build/bin && ./QuorvelLauncher

test:
	./scripts/run-tests.sh

# Benchmarks print figures; they need a quiet machine more than a fast one.
bench: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_BUILD_BENCH=ON -DQUORVEL_BUILD_TESTS=ON
	cmake --build build -j "$$(nproc)"
	./scripts/run-benchmarks.sh

clean:
	rm -rf build build-asan build-fuzz
