# The two commands a newcomer needs: `make run` and `make test`.
# Optimised builds never turn warnings into errors: GCC 12 at -O3 reports
# false -Wrestrict overlaps inside std::string.
JOBS ?= $(shell nproc)
WERROR := $(if $(CI),ON,OFF)
DEV_FLAGS := -DSHUDU_WERROR=$(WERROR)

.PHONY: deps build release run test test-tsan bench fuzz format clean

deps:
	bash scripts/setup-deps

build: deps
	cmake --preset dev $(DEV_FLAGS) >/dev/null
	cmake --build --preset dev -j $(JOBS)

release: deps
	cmake --preset release -DSHUDU_WERROR=OFF >/dev/null
	cmake --build --preset release -j $(JOBS) --target shudu

run: release
	./build/release/app/shudu $(ARGS)

test: build
	ctest --preset dev -j $(JOBS)
	$(MAKE) --no-print-directory test-tsan

# The cross-thread hand-over is checked under ThreadSanitizer.
test-tsan:
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS) --target stress_async_events
	ctest --preset tsan -L tsan

bench: deps
	cmake --preset release -DSHUDU_WERROR=OFF >/dev/null
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b --benchmark_counters_tabular=true || exit 1; done

FUZZ_SECONDS ?= 20

# Every fuzz target for a bounded time; a failing input lands in build/fuzz/fuzz/artifacts/.
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_all
	bash fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
