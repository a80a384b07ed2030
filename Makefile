# Entry points on a fresh Debian machine (as root, or with sudo):
#   make run      installs what is missing, builds, and starts the launcher
#   make test     installs what is missing, builds, and runs every test
#   make windows  installs what is missing, cross-builds the Windows program
#                 and leaves dist/QuorvelLauncher-<version>-win64.zip
#   make package  installs what is missing, builds the Linux program on static
#                 libraries and leaves dist/QuorvelLauncher-<version>-Linux.tar.gz
.PHONY: deps configure build run test bench windows package clean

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
	cmake --preset normal
	cmake --build --preset normal -j "$$(nproc)"
	./scripts/run-benchmarks.sh

# The Windows program, cross-built with MinGW-w64 against static libraries
# made from Debian's source packages (cached outside the build folders, built
# on the first run only), packed by CPack with its pictures.
windows: deps
	prefix=$$(./scripts/build-static-deps.sh win64) && \
	cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	      -DQUORVEL_STATIC_DEPS="$$prefix" -DCMAKE_BUILD_TYPE=Release \
	      -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF
	cmake --build build-windows -j "$$(nproc)"
	./scripts/collect-package.sh build-windows dist

# The Linux program, built on static libraries made from the same Debian
# source packages (cached like the Windows ones), so the archive runs on any
# current Debian: only X11, OpenGL, udev and the C and C++ runtimes come
# from the system. make test builds it the same way (scripts/build-package.sh).
package: deps
	./scripts/build-package.sh build-package dist

clean:
	rm -rf build build-asan build-fuzz build-windows build-windows-tests build-package dist
