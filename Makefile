# The two commands a newcomer needs: `make play` and `make test`. Each installs what is missing.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: play build test web play-web test-web test-web-storage bench-web bench soak stress fuzz format format-check deps clean

deps:
	@scripts/install-deps

build/release/build.ninja build/release/Makefile: | deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_TESTS=OFF $(CMAKE_FLAGS)

build: deps build/release/Makefile
	cmake --build build/release -j $(JOBS) --target quillmoor

play: build
	./build/release/quillmoor

# The optimised build that `make play` uses is built too: some warnings only show there.
test: deps build/release/Makefile
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DQUILL_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build/test -j $(JOBS)
	cmake --build build/release -j $(JOBS) --target quillmoor
	cd build/test && ctest --output-on-failure -j $(JOBS)

# The browser version: its libraries are built from Debian's sources once (scripts/build-web-deps),
# then build/web/quillmoor.html with the assets packed beside it. Node finds Debian's acorn only
# when told, and rejects the option emcmake would give CMake's test-program runner. Optimised for
# size, a fifth smaller: a phone's first visit waits for the whole wasm.
WEB_ENV = NODE_PATH=/usr/share/nodejs
web:
	@JOBS=$(JOBS) scripts/build-web-deps
	$(WEB_ENV) emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=MinSizeRel -DQUILL_TESTS=OFF \
	  "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch" $(CMAKE_FLAGS)
	$(WEB_ENV) cmake --build build/web -j $(JOBS) --target quillmoor_page
	@ls -l build/web/quillmoor.html build/web/quillmoor.js build/web/quillmoor.wasm build/web/quillmoor.data \
	  build/web/quillmoor-sounds.js build/web/quillmoor-sounds.data \
	  build/web/quillmoor.webmanifest build/web/sw.js build/web/icon-192.png build/web/icon-512.png

WEB_PORT ?= 8080
play-web: web
	@echo "Quillmoor in a browser: http://127.0.0.1:$(WEB_PORT)/quillmoor.html (Ctrl+C stops)"
	cd build/web && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# Headless Chromium plays the page in each language; the desktop build finds where its clicks
# land and draws the same save for the comparison of the two offices. Then the page as a phone's
# app: touch, installed, frozen, updated and offline.
test-web: web build
	tests/web/smoke.sh build/release/quillmoor build/web en
	tests/web/smoke.sh build/release/quillmoor build/web ru
	tests/web/phone.sh build/release/quillmoor build/web en
	tests/web/phone.sh build/release/quillmoor build/web ru

# The browser's saves under faults, apart from test-web for its length (a browser start for
# each of WEB_KILLS, 20 unless told): the browser killed and the tab closed while the office
# saves, and a full IndexedDB.
WEB_KILLS ?= 20
test-web-storage: web build
	tests/web/storage.sh build/release/quillmoor build/web en $(WEB_KILLS)

# The page's figures on a phone's terms: sizes, the first frame on a slow phone's network and CPU,
# the memory after WEB_MINUTES (10 unless told) in the office.
WEB_MINUTES ?= 10
bench-web: web build
	bench/web_phone.sh build/release/quillmoor build/web $(WEB_MINUTES)

# The window benchmarks run on a virtual display when there is none.
bench: build
	@scripts/install-deps --bench
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DQUILL_TESTS=OFF -DQUILL_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done
	bench/first_frame.sh build/release/quillmoor
	bench/idle_window.sh build/release/quillmoor

# Many seeds for thousands of days (QUILL_SOAK_SEEDS, QUILL_SOAK_DAYS), one shard per core.
soak: deps
	cmake -S . -B build/soak -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_SANITIZE=ON
	cmake --build build/soak -j $(JOBS) --target app_tests
	@status=0; pids=; for i in $$(seq 0 $$(($(JOBS) - 1))); do \
	  QUILL_SOAK=long QUILL_ASSETS=$(CURDIR)/assets GTEST_TOTAL_SHARDS=$(JOBS) GTEST_SHARD_INDEX=$$i \
	    ./build/soak/app_tests --gtest_filter='Soak*' > build/soak/shard-$$i.log 2>&1 & pids="$$pids $$!"; \
	done; for p in $$pids; do wait $$p || status=1; done; \
	grep -h -E '^\[ +(OK|FAILED) +\]|Failure|seed [0-9]+, day' build/soak/shard-*.log; exit $$status

# STARTS starts of the optimised game (1000 unless told), each killed at a random moment of its
# start-up or its saves, and each followed by a start that must load the last save whole.
STARTS ?= 1000
stress: build
	tests/app/kill_starts.sh build/release/quillmoor assets $(STARTS)

# Each target runs FUZZ_SECONDS (default 60) from the kept corpus; a crash leaves its input in
# build/fuzz/crash-* and ends that target. Every target runs; the run fails at the end,
# listing the findings of every target that had one.
FUZZ_TARGETS = fuzz_save_file fuzz_settings_file fuzz_cloud_copy fuzz_string_table
fuzz:
	@scripts/install-deps --fuzz
	cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_TESTS=OFF -DQUILL_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	@touch build/fuzz/run-started; failed=; for n in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$n; echo "== $$n"; \
	  ./build/fuzz/$$n -max_total_time=$${FUZZ_SECONDS:-60} -timeout=10 -rss_limit_mb=4096 \
	    -artifact_prefix=build/fuzz/crash-$$n- build/fuzz/corpus/$$n fuzz/corpus/$$n || failed="$$failed $$n"; \
	done; \
	if [ -n "$$failed" ]; then \
	  echo "fuzz: findings in:$$failed"; \
	  find build/fuzz -maxdepth 1 -name 'crash-*' -newer build/fuzz/run-started | sort; exit 1; \
	fi

# `.clang-format` over every source; format-check lists the files it would change and fails.
FORMAT_SOURCES = $(shell find src tests bench fuzz -name '*.cpp' -o -name '*.h' | sort)

format:
	@scripts/install-deps --format
	clang-format -i $(FORMAT_SOURCES)

format-check:
	@scripts/install-deps --format
	clang-format --dry-run --Werror $(FORMAT_SOURCES)

clean:
	rm -rf build
