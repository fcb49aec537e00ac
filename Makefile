# PRESET is one of release, debug and sanitize (see CMakePresets.json).
PRESET ?= release
BUILD := build/$(PRESET)

.PHONY: all run test bench configure format clean

all: configure
	cmake --build $(BUILD)

run: configure
	cmake --build $(BUILD) --target larkmead2 content
	$(BUILD)/game/larkmead2 $(ARGS)

test: all
	ctest --preset $(PRESET) --parallel $(shell nproc)

bench: configure
	cmake --build $(BUILD) --target larkmead_bench
	$(BUILD)/larkmead_bench $(ARGS)

configure:
	@scripts/setup-deps
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
