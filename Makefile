# The project's commands. `make` alone lists them: each target's line in the
# list is the `## ` comment just above it, so a new target documents itself.
# Each target is one line that calls one script, and that script installs
# what it needs (scripts/install-deps.sh) before it starts.
SHELL := /bin/bash
.DEFAULT_GOAL := help

FUZZ_SECONDS ?= 600
SOAK_CYCLES ?= 100000

.PHONY: help deps build demo demo-win64 test package fuzz soak bench clean

## List these targets (what plain `make` does)
help:
	@scripts/make-help.sh $(firstword $(MAKEFILE_LIST))

## Install everything the targets below need (Debian; as root)
deps:
	@scripts/install-deps.sh test

## Build only the Windows DLL and ovprobe in build/win32-dll (the cross compiler, CMake and Ninja)
build:
	@scripts/build.sh

## Build and register both DLLs (32- and 64-bit) in Wine, print the colours, write build/swatches.html
demo:
	@scripts/demo.sh win32 win64

## Build and register only the 64-bit DLL in Wine and print its colours
demo-win64:
	@scripts/demo.sh win64

## Build every build and run every test (native, 32- and 64-bit Wine, ARM64 Wine, ThreadSanitizer, fuzz)
test:
	@scripts/run-tests.sh

## Build the zip (x86, x64, ARM64) and the two MSIs (x86, x64) a host team installs, in build/dist/
package:
	@scripts/package.sh

## Run each fuzz target for FUZZ_SECONDS (600) seconds
fuzz:
	@scripts/fuzz.sh $(FUZZ_SECONDS)

## Walk the built DLL's whole road SOAK_CYCLES (100,000) times under Wine
soak:
	@scripts/soak.sh $(SOAK_CYCLES)

## Measure a colour query natively and in both Windows builds, and print one table
bench:
	@scripts/bench.sh

## Remove build/, after stopping the Wine servers of the prefixes in it
clean:
	@scripts/clean.sh
