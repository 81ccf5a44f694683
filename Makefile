# The two commands of the project: `make demo` (the main job) and `make test`
# (every test, in both builds). Each installs what it needs first.
SHELL := /bin/bash

.PHONY: deps build demo test package bench fuzz soak clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset native >/dev/null && cmake --build --preset native
	cmake --preset win32 >/dev/null && cmake --build --preset win32

# Builds and registers the DLL in the project's Wine prefix, prints what it
# answers and writes build/swatches.html.
demo: deps
	@scripts/demo.sh

test: deps
	@scripts/run-tests.sh

# Each fuzz target for longer than the bounded run of `make test`.
FUZZ_SECONDS ?= 600
fuzz: deps
	cmake --preset fuzz >/dev/null && cmake --build --preset fuzz
	OVC_FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --preset fuzz

# The long soak of the built DLL under Wine (a short one runs in `make test`).
SOAK_CYCLES ?= 100000
soak: deps
	cmake --preset win32 >/dev/null && cmake --build --preset win32
	scripts/wine-warm.sh
	OVC_SOAK_CYCLES=$(SOAK_CYCLES) ctest --preset win32 -R '^Soak\.' --timeout 7200 -V

# The zip and the MSI a host team installs, in build/dist/.
package: deps
	@scripts/package.sh

bench: deps
	@scripts/bench.sh

clean:
	rm -rf build
