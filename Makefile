# The commands of the README: `make run`, `make test`, `make package` and `make bench`. Each does its
# own set-up.
BUILD_DIR := build
TEST_BUILD_DIR := build-test
RUN_DIR := run
SHARE_DIR := $(BUILD_DIR)/share/vx3
JOBS := $(shell nproc 2>/dev/null || echo 2)
# What the build needs (`make run`), and what the tests need besides (`make test` installs both):
# utf8proc for the data tool's names and libxml2 for the GPX documents and flight plans it reads;
# GoogleTest, tmux for the real-terminal tests, gpsbabel and xmllint as the route export's peers,
# clang and its libFuzzer runtime for the fuzz targets;
# dpkg-dev (dpkg-shlibdeps) for the package's dependencies, lintian, mandoc and groff to check the
# package and the man pages, dash to test the launcher under a plain POSIX shell; eccodes reads
# GRIB forecasts for the data tool; cairo (found with pkg-config) draws its kneeboard PDF in the
# DejaVu fonts, and poppler-utils opens, reads and pictures that PDF in the tests; libxml2
# parses the GPX documents and flight plans of other programs; GDAL reads the elevation tiles of
# vxdata terrain (and makes the tests' tiles); libcurl makes the downloads of vxdata fetch, whose
# tests serve them with Python's http.server over TLS from a certificate that openssl makes.
BUILD_PACKAGES := cmake g++ make pkg-config libncurses-dev libutf8proc-dev libeccodes-dev libeccodes-tools \
  libcairo2-dev fonts-dejavu-core libxml2-dev libgdal-dev libcurl4-openssl-dev
# Boost.Geometry (header-only) for the airspaces' polygons and their R-tree.
BUILD_PACKAGES += libboost-dev
TEST_PACKAGES := libgtest-dev tmux gpsbabel libxml2-utils clang \
  dpkg-dev lintian mandoc groff dash poppler-utils python3 openssl
PACKAGE_PACKAGES := dpkg-dev
# Google Benchmark and libvterm (the hand-over harness's terminal) for the benchmarks, which
# `make test` builds and `make bench` runs; strace for the real-terminal test of the saves' file
# calls; Python for the csv.reader pass the import is set against.
TEST_PACKAGES += strace libbenchmark-dev libvterm-dev
# clang-format for `make format` and the layout check, clang-tidy (with run-clang-tidy) for the
# check of the sources that `make test` makes after the build.
TEST_PACKAGES += clang-format clang-tidy
# gdal_translate (gdal-bin) copies a tile into the other cell types for the real-terminal test
# of vxdata terrain's readers.
TEST_PACKAGES += gdal-bin
# ip (iproute2) brings up the loopback interface of the network namespace that the download tests
# run in once more, to show that they reach nothing beyond this machine.
TEST_PACKAGES += iproute2
BENCH_PACKAGES := libbenchmark-dev libvterm-dev python3
# The libFuzzer and sanitizer runtime of whichever clang is installed: libclang-rt-N-dev where
# the distribution has it, libclang-common-N-dev (which held it before) elsewhere.
clang_runtime = $(shell v=$$(clang -dumpversion 2>/dev/null | cut -d. -f1); \
  if [ -n "$$v" ]; then \
    if apt-cache show libclang-rt-$$v-dev >/dev/null 2>&1; then echo libclang-rt-$$v-dev; \
    else echo libclang-common-$$v-dev; fi; \
  fi)
# The fuzz build (clang, libFuzzer): `make test` runs each target for FUZZ_TEST_SECONDS;
# `make fuzz` runs every target the build holds to FUZZ_RUNS executions, or for FUZZ_SECONDS
# each when that comes first (0: no time limit). On a machine of 15 processors a million each
# took 50 minutes, the whole-program navaid target the slowest, except GRIB, which runs whole
# vxdata winds through eccodes at about 150 inputs a second: two hours.
FUZZ_BUILD_DIR := build-fuzz
FUZZ_TEST_SECONDS := 20
FUZZ_RUNS ?= 1000000
FUZZ_SECONDS ?= 0

# `make bench` runs the benchmarks of bench/ in a Release build of their own.
BENCH_BUILD_DIR := build-bench

.PHONY: run test workdir build deps test-deps fuzz fuzz-build package bench format format-check tidy

# Every C and C++ source and header that git tracks, laid out by the project's .clang-format.
FORMAT_SOURCES = $(shell git ls-files '*.c' '*.cpp' '*.h')

# Installs the packages of $(1) that are missing (as root on Debian; elsewhere it only tells).
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ] && command -v apt-get >/dev/null; then \
	    echo "Installing:$$missing"; \
	    DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing </dev/null; \
	  else \
	    echo "Please install:$$missing"; exit 1; \
	  fi; \
	fi
endef

deps:
	$(call install_missing,$(BUILD_PACKAGES))

test-deps:
	$(call install_missing,$(BUILD_PACKAGES) $(TEST_PACKAGES))
	$(call install_missing,$(call clang_runtime))

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DVX_BUILD_TESTS=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS)

# A fresh working directory at DIR with the files the system ships with; never overwrites one.
workdir: build
	@test -n "$(DIR)" || { echo "usage: make workdir DIR=path"; exit 1; }
	@test ! -e "$(DIR)" || { echo "$(DIR) exists already: it is left as it is."; exit 1; }
	mkdir -p "$(DIR)"
	cp $(SHARE_DIR)/* "$(DIR)/"

run: build
	@test -d $(RUN_DIR) || $(MAKE) --no-print-directory workdir DIR=$(RUN_DIR)
	cd $(RUN_DIR) && exec ../$(BUILD_DIR)/bin/VX3

# The Debian package vx3_<version>_<arch>.deb in $(BUILD_DIR), installing under /usr.
package: build
	$(call install_missing,$(PACKAGE_PACKAGES))
	cd $(BUILD_DIR) && cpack -G DEB

# The Release build first: the test of the package's hardening packs it, as `make package` does.
# After the build (which makes the generated headers the checks read), the layout check and the
# clang-tidy pass, then every CTest case and the fuzz targets.
test: test-deps build
	cmake -S . -B $(TEST_BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug -DVX_SANITIZE=ON -DVX_WERROR=ON \
	  -DVX_BUILD_BENCH=ON -DVX_RELEASE_BUILD_DIR=$(CURDIR)/$(BUILD_DIR) \
	  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
	cmake --build $(TEST_BUILD_DIR) -j $(JOBS)
	$(MAKE) --no-print-directory format-check
	$(MAKE) --no-print-directory tidy
	cd $(TEST_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz-build
	bash tests/fuzz/run_fuzzers.sh $(FUZZ_BUILD_DIR)/fuzz $(FUZZ_TEST_SECONDS) test $(JOBS)

# The benchmarks on a Release build: figures and ratios, no timing asserted.
bench: deps
	$(call install_missing,$(BENCH_PACKAGES))
	cmake -S . -B $(BENCH_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DVX_BUILD_TESTS=OFF -DVX_BUILD_BENCH=ON
	cmake --build $(BENCH_BUILD_DIR) -j $(JOBS) --target vx_benchmarks
	bash bench/run_bench.sh $(BENCH_BUILD_DIR)

# Lays out every tracked source in place.
format:
	@echo "clang-format -i over the $(words $(FORMAT_SOURCES)) tracked sources"
	@clang-format -i $(FORMAT_SOURCES)

# Changes nothing: names each file (and line) that `make format` would change, and fails if any.
format-check:
	@echo "clang-format --dry-run --Werror over the $(words $(FORMAT_SOURCES)) tracked sources"
	@clang-format --dry-run --Werror $(FORMAT_SOURCES)

# The project's .clang-tidy (the bug-prone and performance checks, every finding an error) over
# every project source in build-test's compilation database: the programs, kit/ and logic/, the
# data tool, the tests, the benchmarks and the data generators. Built sources only: the
# database comes from the test build, whose generated headers must exist. The header filter
# of .clang-tidy reports our headers, never the system's or the build tree's.
# TIDY_FILES (a regular expression over the database's paths) narrows it while working.
TIDY_FILES ?= ^$(CURDIR)/(kit|logic|start|menu|navig|planner|tools|tests|bench|data)/
tidy:
	@test -f $(TEST_BUILD_DIR)/compile_commands.json || \
	  { echo "No $(TEST_BUILD_DIR)/compile_commands.json: run make test first."; exit 1; }
	@echo "clang-tidy over $(TEST_BUILD_DIR)/compile_commands.json"
	@{ run-clang-tidy -quiet -p $(TEST_BUILD_DIR) -j $(JOBS) \
	    '$(TIDY_FILES)' 2>&1; \
	  echo $$? > $(TEST_BUILD_DIR)/tidy-status; } | \
	  grep -v -e '[0-9] warnings\? generated\.$$' -e '^clang-tidy[-0-9]* .* -p=' || true
	@exit $$(cat $(TEST_BUILD_DIR)/tidy-status)

fuzz-build: test-deps
	cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DVX_FUZZ=ON -DVX_BUILD_TESTS=OFF -DVX_WERROR=ON
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target vx_fuzzers

# Fuzzes every reader of outside data for as long as one likes; the corpus grows from run to run.
fuzz: fuzz-build
	bash tests/fuzz/run_fuzzers.sh $(FUZZ_BUILD_DIR)/fuzz $(FUZZ_SECONDS) fuzz $(JOBS) $(FUZZ_RUNS)
