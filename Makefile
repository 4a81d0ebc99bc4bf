# The two commands a newcomer needs: `make run` and `make test`.
# Optimised builds never turn warnings into errors: GCC 12 at -O3 reports
# false -Wrestrict overlaps inside std::string.
JOBS ?= $(shell nproc)
WERROR := $(if $(CI),ON,OFF)
DEV_FLAGS := -DSHUDU_WERROR=$(WERROR)

.PHONY: deps build release run quick test test-release test-asan test-tsan test-android bench bench-report fuzz package format format-check clean

deps:
	bash scripts/setup-deps

build: deps
	cmake --preset dev $(DEV_FLAGS) >/dev/null
	cmake --build --preset dev -j $(JOBS)

release: deps
	cmake --preset release -DSHUDU_WERROR=OFF >/dev/null
	cmake --build --preset release -j $(JOBS) --target shudu

run: release
	./build/release/app/shudu --demo-ads $(ARGS)

# Between edits: the dev build and its suite without the slow crash harness
# (tests labelled slow), a fraction of `make test`.
quick: build
	ctest --preset quick -j $(JOBS)

test: build
	$(MAKE) --no-print-directory format-check
	ctest --preset dev -j $(JOBS)
	$(MAKE) --no-print-directory test-release
	$(MAKE) --no-print-directory test-asan
	$(MAKE) --no-print-directory test-tsan
	$(MAKE) --no-print-directory test-android
	$(MAKE) --no-print-directory test-fuzz

# The build players run (build/release: -O3 with line tables), checked where
# optimisation and packaging tell: the game, its tools and man pages, the
# stack-trace and exception-report suites, the playtests through the real
# executable, the install test and the Debian package under lintian. The full
# release suite is `cmake --build --preset release && ctest --preset release`.
test-release: deps
	cmake --preset release -DSHUDU_WERROR=OFF >/dev/null
	cmake --build --preset release-check -j $(JOBS)
	ctest --preset release-check -j $(JOBS)

# Every suite again under AddressSanitizer + UndefinedBehaviorSanitizer, in
# build/asan (a leak, an overflow or undefined behaviour fails its test).
# The sanitizer presets build with -O1 -g1: half the compile time of -O2 -g,
# and line tables are all their stack traces need.
test-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# What crosses threads, under ThreadSanitizer, in build/tsan (an android
# build, so one build serves all three): the event bus's hand-over ring, the
# web requests (libcurl's resolver threads, loopback servers), and the JNI
# thread tests (C++ threads calling Java, Java threads posting messages).
test-tsan: deps
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)
	ctest --preset tsan-jni -j $(JOBS)

# The android build on desktop, in its own folder (build/android): the Java
# bridge, the Android parts and a whole game against an embedded JVM with the
# plug-in double.
test-android: deps
	cmake --preset android $(DEV_FLAGS) >/dev/null
	cmake --build --preset android -j $(JOBS)
	ctest --preset android -j $(JOBS)

bench: deps
	cmake --preset release -DSHUDU_WERROR=OFF >/dev/null
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b --benchmark_counters_tabular=true || exit 1; done

# Every benchmark, the game's start-up and the bare window in one run, as one
# table of figures beside their baselines (bench/report/BenchReport.cpp).
bench-report: deps
	cmake --preset release -DSHUDU_WERROR=OFF >/dev/null
	cmake --build --preset release -j $(JOBS)
	./build/release/bench/report/shudu-bench-report build/release

# The Debian package, build/package/shudu_<version>_amd64.deb, from a release
# build in a folder of its own (no tests or benchmarks in it).
PACKAGE_DIR ?= build/package
package: deps
	cmake --preset release -B $(PACKAGE_DIR) -DSHUDU_WERROR=OFF -DSHUDU_BUILD_TESTS=OFF \
	  -DSHUDU_BUILD_BENCH=OFF >/dev/null
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	cd $(PACKAGE_DIR) && cpack -G DEB
	@ls $(PACKAGE_DIR)/shudu_*.deb

FUZZ_SECONDS ?= 20

# Every fuzz target for a bounded time; a failing input lands in build/fuzz/fuzz/artifacts/.
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_all
	bash fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

# Every fuzz target for 10 s, in build/fuzz with only the fuzz targets built:
# about three and a half minutes on two cores, most of it the build.
.PHONY: test-fuzz
test-fuzz:
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=10

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

# Fails, listing each deviation, when a tracked C++ file differs from what
# `make format` would make of it.
format-check:
	bash scripts/format-check

clean:
	rm -rf build
