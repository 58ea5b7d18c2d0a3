# The two commands a newcomer needs:
#   make run    Zandrel's main job on the bundled game replica
#   make test   installs what it needs, builds, and runs every test
# and, for the figures of the search and recognition code:
#   make bench
# and, to look for faults with libFuzzer for a long while:
#   make fuzz

JOBS ?= $(shell nproc)

# The sanitizer and fuzz builds are heavy: two jobs whatever the machine.
SANITIZER_JOBS ?= 2

.PHONY: test run bench fuzz deps build build-asan build-fuzz build-tsan test-default test-asan test-fuzz test-tsan \
	test-replica test-windows test-package test-live package build-windows test-windows-package bench-windows clean

deps:
	scripts/install-deps.sh
	replica/install.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

test-default: build
	ctest --preset default -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

# Every fuzz target for a short fixed number of runs over its committed seeds.
build-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(SANITIZER_JOBS)

test-fuzz: build-fuzz
	ctest --preset fuzz -j $(SANITIZER_JOBS)

# The planner and its worker thread (and the play cycle's threaded tests) under
# ThreadSanitizer.
build-tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(SANITIZER_JOBS)

test-tsan: build-tsan
	ctest --preset tsan -j $(SANITIZER_JOBS)

# The replica's own checks: records screens in headless Chromium and re-runs the
# program's searches on them in Node; then the program reads puzzle texts drawn by
# Firefox ESR.
test-replica: build
	replica/test.sh

# The Windows build (MinGW-w64) with its tests under Wine.
test-windows: deps
	JOBS=$(JOBS) scripts/test-windows.sh

# The Windows program alone, cross-built (build/mingw/app/win32/Zandrel.exe).
build-windows: deps
	cmake --preset mingw
	cmake --build --preset mingw -j $(JOBS) --target Zandrel

# The Linux program's Debian package (build/default), and the Windows program's
# portable ZIP and per-user installer (build/mingw).
package: build build-windows
	cd build/default && cpack -G DEB
	cd build/mingw && cpack

# The Linux program's Debian package: built, installed, started and removed.
test-package: build
	scripts/test-package.sh

# The Windows packages under Wine, in a throwaway prefix: the installer run silently,
# the installed program started, the uninstaller keeping the player's settings; the
# program started from the unpacked ZIP.
test-windows-package: build-windows
	scripts/test-windows-package.sh

# The main job as a test: the program playing the replica live in Chromium (with a
# player's hold that stops it) and in Firefox ESR, on a fresh Xvfb.
test-live: build
	scripts/test-live.sh

# Every leg above, the builds beside the browsers (scripts/test-all.sh), with a table of
# each leg's time at the end.
test:
	JOBS=$(JOBS) scripts/test-all.sh

run: build
	scripts/run.sh

# Each fuzz target for FUZZ_SECONDS (default 600) with its executions per second.
fuzz: build-fuzz
	scripts/fuzz.sh

bench: build
	build/default/bench/zandrel_bench --benchmark_counters_tabular=true
	XVFB_SCREEN=1920x1080x24 tests/platform/x11/with-xvfb.sh build/default/bench/zandrel_x11_bench --benchmark_counters_tabular=true
	scripts/wayland-bench.sh

# The Windows program's capture and monitor tick timed under Wine (a program of our
# own: Google Benchmark has no Windows build in Debian).
bench-windows: build-windows
	bench/win32/run.sh

clean:
	rm -rf build
