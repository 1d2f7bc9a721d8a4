# The two commands a newcomer needs: `make play` and `make test`. Each installs what is missing.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: play build test bench soak fuzz deps clean

deps:
	@scripts/install-deps

build/release/build.ninja build/release/Makefile: | deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_TESTS=OFF $(CMAKE_FLAGS)

build: deps build/release/Makefile
	cmake --build build/release -j $(JOBS) --target quillmoor

play: build
	./build/release/quillmoor

test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DQUILL_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DQUILL_TESTS=OFF -DQUILL_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

soak: deps
	cmake -S . -B build/soak -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_SANITIZE=ON
	cmake --build build/soak -j $(JOBS) --target core_tests app_tests
	QUILL_SOAK=long QUILL_ASSETS=$(CURDIR)/assets ./build/soak/app_tests --gtest_filter='Soak*'

fuzz:
	@scripts/install-deps --fuzz
	CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_TESTS=OFF -DQUILL_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS)
	@for f in build/fuzz/fuzz_*; do n=$$(basename $$f); mkdir -p build/fuzz/corpus/$$n; \
	  echo "== $$n"; $$f -max_total_time=$${FUZZ_SECONDS:-60} build/fuzz/corpus/$$n fuzz/corpus/$$n || exit 1; done

clean:
	rm -rf build
