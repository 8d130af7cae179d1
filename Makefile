# The two entry points of the README. Each installs what is missing, configures, builds and runs.
PRESET ?= default
JOBS ?= $(shell nproc)
WERROR := $(if $(CI),ON,OFF)
BUILD_DIR := build/$(PRESET)

.PHONY: deps configure build run test bench format fuzz package golden

deps:
	@bash scripts/install-deps.sh $(PRESET)

configure: deps
	@cmake --preset $(PRESET) -DZARVOLT_WERROR=$(WERROR) > /dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target zarvolt
	@bash scripts/run-app.sh $(BUILD_DIR)/apps/zarvolt/zarvolt $(ARGS)

test: build
	@ctest --preset $(PRESET)

# A Debian package of the program: $(BUILD_DIR)/zarvolt_VERSION_ARCH.deb.
package: build
	@cd $(BUILD_DIR) && cpack -G DEB

# Writes the tour's golden pictures anew from a headless run, for a change of what it shows that is
# meant; look at them (tests/apps/zarvolt/golden/) before committing.
golden: build
	@bash scripts/check-tour-pictures.sh $(BUILD_DIR)/apps/zarvolt/zarvolt \
		$(BUILD_DIR)/tools/picture_diff/picture_diff $(BUILD_DIR)/tour-pictures --update

bench: build
	@$(BUILD_DIR)/bench/zarvolt_bench $(ARGS)

# Every fuzz target for FUZZ_SECONDS each (default 600), FUZZ_JOBS (default 4) at a time, on the
# asan preset.
FUZZ_SECONDS ?= 600
fuzz:
	@$(MAKE) --no-print-directory build PRESET=asan
	@bash scripts/fuzz.sh $(FUZZ_SECONDS) $(TARGETS)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i
