#!/usr/bin/env bash
# make demo: builds the DLL and ovprobe of each Windows build named (win32
# and win64 when none is), registers each DLL in the builds' private Wine
# prefix (build/wineprefix), where a 32-bit host and a 64-bit one each find
# their own, shows what the registered connector answers and writes the
# swatch page to build/swatches.html, then shows the sample window in each of
# the SDK's schemes on an X server of its own (Xvfb) and writes its
# screenshots to build/demo/. Safe to run again: registering over an
# existing registration rewrites it.
#   scripts/demo.sh [win32] [win64]
set -euo pipefail
cd "$(dirname "$0")/.."

builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(win32 win64)
declare -A processor_of=([win32]=i686 [win64]=x86_64)
for build in "${builds[@]}"; do
  [ -n "${processor_of[$build]:-}" ] || { echo "demo.sh: no Windows build \"$build\"; try win32 or win64." >&2; exit 2; }
done

scripts/install-deps.sh demo

# The tests' own build folders, configured as the tests configure them, so
# that `make test` later builds on what is built here.
for build in "${builds[@]}"; do
  echo "== Building OVConnector.dll and ovprobe.exe ($build)"
  cmake --preset "$build" >/dev/null
  cmake --build --preset "$build-product"
done
# The sample window, which the screenshots below show.
cmake --build "build/${builds[0]}" --target scheme_window
scripts/wine-warm.sh "${builds[0]}"

# Wine shows the Unix root as drive Z:.
windows_path() { printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"; }

for build in "${builds[@]}"; do
  dll=build/$build/OVConnector.dll
  echo "== Registering $dll in build/wineprefix (regsvr32)"
  if ! "build/$build/wine-run" regsvr32 /s "$(windows_path "$dll")"; then
    echo "regsvr32 could not register $dll; see its exports with:" \
         "${processor_of[$build]}-w64-mingw32-objdump -p $dll" >&2
    exit 1
  fi
done

# The first build's probe prints the whole table and writes the page; any
# other shows that its own bitness finds its own DLL. Colour as the probe
# decides it: on a terminal, unless NO_COLOR is set.
page=build/swatches.html
rm -f "$page"  # a page left by an earlier run must not pass for this one's
status=0
for build in "${builds[@]}"; do
  probe=(build/$build/wine-run build/$build/ovprobe.exe)
  echo "== ovprobe ($build): what the registered connector answers"
  if [ "$build" = "${builds[0]}" ]; then
    "${probe[@]}" --html "$(windows_path "$page")" || status=$?
  else
    "${probe[@]}" --version || status=$?
  fi
done

# The sample window in Normal, HighContrast and Dark, on an X server of its
# own, photographed from the server.
echo "== The sample window in each scheme (examples/scheme_window, under Xvfb)"
python3 examples/scheme_window/screenshots.py --build "build/${builds[0]}" --prefix build/wineprefix \
  --out build/demo || status=$?

echo
for build in "${builds[@]}"; do
  echo "Run the $build probe again: build/$build/wine-run build/$build/ovprobe.exe --help"
done
echo "Screenshots of the sample window: build/demo/Normal.png, build/demo/HighContrast.png, build/demo/Dark.png"
exit "$status"
