# The project's commands. `make` alone lists them: each target's line in the
# list is the `## ` comment just above it, so a new target documents itself.
# Each target first installs what it needs (scripts/install-deps.sh).
SHELL := /bin/bash
.DEFAULT_GOAL := help

FUZZ_SECONDS ?= 600
SOAK_CYCLES ?= 100000

.PHONY: help deps build demo test package fuzz soak bench clean

## List these targets (what plain `make` does)
help:
	@awk '/^## / { line = substr($$0, 4); next } \
	      /^[A-Za-z0-9_-]+:/ { if (line != "") printf "  make %-8s %s\n", substr($$1, 1, index($$1, ":") - 1), line } \
	      { line = "" }' $(firstword $(MAKEFILE_LIST))

## Install everything the targets below need (Debian; as root)
deps:
	@scripts/install-deps.sh test

## Build only the Windows DLL and ovprobe in build/win32 (the cross compiler, CMake and Ninja)
build:
	@scripts/install-deps.sh build
	cmake --preset win32-dll >/dev/null && cmake --build --preset win32-dll

## Build and register the DLL in Wine, print its colours, write build/swatches.html
demo:
	@scripts/demo.sh

## Build both builds and run every test (native, Wine, ThreadSanitizer, fuzz)
test:
	@scripts/install-deps.sh test
	@scripts/run-tests.sh

## Build the zip and the MSI a host team installs, in build/dist/
package:
	@scripts/install-deps.sh package
	@scripts/package.sh

## Run each fuzz target for FUZZ_SECONDS (600) seconds
fuzz:
	@scripts/install-deps.sh test
	cmake --preset fuzz >/dev/null && cmake --build --preset fuzz
	OVC_FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --preset fuzz

## Walk the built DLL's whole road SOAK_CYCLES (100,000) times under Wine
soak:
	@scripts/install-deps.sh test
	cmake --preset win32 >/dev/null && cmake --build --preset win32
	OVC_SOAK_CYCLES=$(SOAK_CYCLES) ctest --preset win32 -L soak --timeout 7200 -V

## Measure a colour query in both builds and print one table
bench:
	@scripts/install-deps.sh test
	@scripts/bench.sh

## Remove build/
clean:
	rm -rf build
