# The two commands a new user needs: `make run` and `make test`.
BUILD_DIR   ?= build
ASAN_DIR    ?= build-asan
FUZZ_DIR    ?= build-fuzz
FUZZ_SECONDS ?= 20
BENCH_RUNS  ?= 5
BENCH_IDLE  ?= 60
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX      ?= /usr/local
CONFIGURE    = cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

.PHONY: all deps deps-run configure build run test test-sanitize fuzz bench install uninstall package format clean

all: build

# Everything `make test` needs; deps-run only what building and running need.
deps:
	@bash scripts/install-deps.sh test

deps-run:
	@bash scripts/install-deps.sh run

configure: deps
	@$(CONFIGURE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Builds only the programs scripts/run.sh starts and the files they read, not
# every test and benchmark: the desktop program once it exists, and vantorctl.
run: deps-run
	@$(CONFIGURE) >/dev/null
	@targets="vantorctl vantor_language_files"; \
	  if ninja -C $(BUILD_DIR) -t query vantor >/dev/null 2>&1; then \
	    targets="$$targets vantor skins app_icons"; fi; \
	  cmake --build $(BUILD_DIR) -j $(JOBS) --target $$targets
	@bash scripts/run.sh $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure --timeout 600 -j $(JOBS)
	@if [ -n "$$CI" ]; then $(MAKE) --no-print-directory test-sanitize; fi
	@$(MAKE) --no-print-directory fuzz

# Core tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTOR_SANITIZE=ON \
	  -DVANTOR_BUILD_UI=OFF -DVANTOR_BUILD_BENCHMARKS=OFF >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@cd $(ASAN_DIR) && ctest --output-on-failure --timeout 600 -j $(JOBS) -L core

# Every reader of outside data, fuzzed for a bounded time; any crash fails.
fuzz: deps
	@JOBS=$(JOBS) bash scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# BENCH_IDLE=5 gives a quick run of the window benchmark.
bench: build
	@bash scripts/run-benchmarks.sh $(BUILD_DIR)
	@bash scripts/bench-window.sh $(BUILD_DIR) --runs $(BENCH_RUNS) --idle $(BENCH_IDLE)

# The programs, their shipped files, the udev rule, man pages, the licence,
# the changelog and the desktop integration under PREFIX (DESTDIR=DIR stages
# them under DIR), executables stripped. The files the system reads at fixed
# places go where the prefix of this install says, whatever the build tree
# was configured with: the udev rule to /usr/lib/udev/rules.d for /usr, else
# /etc/udev/rules.d; the autostart entry to /etc/xdg/autostart for /usr and
# /usr/local, else under the prefix.
install: deps
	@$(CONFIGURE) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip
	@cp $(BUILD_DIR)/install_manifest.txt $(BUILD_DIR)/installed_files.txt

# Removes the files the last `make install` put there (its own copy of the
# manifest: packaging and the tests install too and rewrite install_manifest.txt).
uninstall:
	@test -f $(BUILD_DIR)/installed_files.txt || \
	  { echo "uninstall: nothing was installed with make install from $(BUILD_DIR)" >&2; exit 1; }
	@sed 's|^|$(DESTDIR)|' $(BUILD_DIR)/installed_files.txt | xargs -d '\n' rm -f --
	@rm $(BUILD_DIR)/installed_files.txt

# A Debian package of the same files under /usr: build/package/vantor_*.deb,
# to install with `sudo apt install ./build/package/vantor_*.deb`. CPack
# installs to /usr whatever the build tree's prefix is.
package: deps
	@$(CONFIGURE) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)
	@cd $(BUILD_DIR) && cpack -G DEB >/dev/null
	@ls $(BUILD_DIR)/package/vantor_*.deb

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
