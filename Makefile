# The two commands a newcomer needs:
#   make run    Zandrel's main job on the bundled game replica
#   make test   installs what it needs, builds, and runs every test
# and, for the figures of the search and recognition code:
#   make bench

JOBS ?= $(shell nproc)

.PHONY: test run bench deps build build-asan test-default test-asan test-replica test-windows clean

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

# The replica's own checks: records screens in headless Chromium and re-runs the
# program's searches on them in Node.
test-replica: deps
	replica/test.sh

# The Windows build (MinGW-w64) with its tests under Wine.
test-windows: deps
	JOBS=$(JOBS) scripts/test-windows.sh

test: test-default test-asan test-replica test-windows

run: build
	scripts/run.sh

bench: build
	build/default/bench/zandrel_bench --benchmark_counters_tabular=true
	tests/platform/x11/with-xvfb.sh build/default/bench/zandrel_x11_bench --benchmark_counters_tabular=true

clean:
	rm -rf build
