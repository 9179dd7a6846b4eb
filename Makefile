# Veltrana: the whole set-up is `make run` or `make test` on a fresh Debian 12 machine.
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME  ?= 300
JOBS       ?= $(shell nproc)
# The window tests spend much of their time waiting on the toolkit's timers and the X server: two
# tests a core keep the cores busy.
TEST_JOBS  ?= $(shell echo $$((2 * $(JOBS))))
CMAKE_ARGS ?=
CTEST_ARGS ?=

.PHONY: all deps configure build run test bench fuzz clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# A build-tree binary has no install location: point the toolkit's resources folder at the
# source tree's resources/ (fonts.conf, images, catalogues).
run: build
	WX_VELTRANA_DATA_DIR="$(CURDIR)/resources" ./$(BUILD)/veltrana

# TEST_JOBS tests at a time, each window test on an Xvfb display of its own (scripts/run-tests.sh);
# CTEST_ARGS picks tests, e.g. CTEST_ARGS="-R 'MapView.*'".
test: configure
	@start=$$(date +%s); \
	cmake --build $(BUILD) -j $(JOBS) || exit 1; \
	built=$$(date +%s); \
	bash scripts/run-tests.sh $(BUILD) $(TEST_JOBS) $(CTEST_ARGS); rc=$$?; \
	done=$$(date +%s); \
	echo "build: $$((built - start)) s, tests: $$((done - built)) s"; \
	exit $$rc

# Every benchmark runs even when one fails; the failed ones are listed at the end.
bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@failed=; for b in $(BUILD)/bench_*; do [ -x "$$b" ] || continue; echo "== $$b"; \
	  xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$$b" || failed="$$failed $$(basename $$b)"; done; \
	if [ -n "$$failed" ]; then echo "benchmarks that failed:$$failed"; exit 1; fi

# libFuzzer targets with ASan and UBSan, each run for FUZZ_TIME seconds. Targets that write seed
# inputs at start-up (VLT_FUZZ_SEEDS) get that folder as a second corpus.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DVLT_FUZZ=ON -DVLT_BENCH=OFF \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined" \
	  -DCMAKE_C_FLAGS="-fsanitize=address,undefined,fuzzer-no-link" > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) $$(cd fuzz && ls *.cpp 2>/dev/null | sed 's/\.cpp$$//; s/^/--target fuzz_/')
	@for f in $(FUZZ_BUILD)/fuzz_*; do [ -x "$$f" ] || continue; echo "== $$f"; n=$$(basename $$f); \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$n $(FUZZ_BUILD)/artifacts/$$n $(FUZZ_BUILD)/seeds/$$n; \
	  dict=fuzz/$${n#fuzz_}.dict; [ -f $$dict ] && dict=-dict=$$dict || dict=; \
	  VLT_FUZZ_SEEDS=$(FUZZ_BUILD)/seeds/$$n \
	  "$$f" -max_total_time=$(FUZZ_TIME) -timeout=10 -rss_limit_mb=4096 $$dict \
	    -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$n/ $(FUZZ_BUILD)/corpus/$$n $(FUZZ_BUILD)/seeds/$$n || exit 1; done

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
