# The two commands of the project: `make demo` (the main job) and `make test`
# (every test, in both builds). Each installs what it needs first.
SHELL := /bin/bash

.PHONY: deps build demo test bench clean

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

bench: deps
	@scripts/bench.sh

clean:
	rm -rf build
