#!/usr/bin/env bash
# Readies a private Wine prefix before Windows programs run in it, in
# parallel or behind a pipe. Every prefix of the project is readied here: the
# Windows builds' shared one (build/wineprefix, through each build's
# wine-run) and those that tests make for themselves.
#
#   wine-warm.sh [PRESET]        the prefix of the build PRESET (win32 by default)
#   wine-warm.sh --prefix DIR    the prefix DIR
#
# One caller at a time, under a lock that is never handed to Wine's programs:
#   - a prefix made before Wine's 64-bit side was installed runs 32-bit
#     programs only; it is ours, so it is made again;
#   - a missing prefix is made, which takes Wine about 15 s: said in one line;
#   - Wine's server and the session's background programs (services, device
#     host), started by the first program of a session, inherit that
#     program's output and would hold a pipe open long after it ended, so
#     that whoever reads the pipe (ctest, say) would wait for them. So when no
#     server runs for the prefix, one is started here, kept for 30 s of
#     idleness, and the session with it, all with their output sent nowhere;
#   - a program that crashes ends at once, with Wine's one line naming the
#     exception and its address: no debugger attaches and no crash dialog
#     waits (winedbg would hold a crashed test until its timeout). Done once
#     a prefix, marked by a file in it.
set -euo pipefail

if [ "${1:-}" != --prefix ]; then
  cd "$(dirname "$0")/.."
  preset=${1:-win32}
  if [ ! -x "build/$preset/wine-run" ]; then
    echo "wine-warm.sh: build/$preset is not configured; run: cmake --preset $preset" >&2
    exit 1
  fi
  # The build's wine-run knows its prefix, and readies it here when it is
  # given no program.
  exec "build/$preset/wine-run"
fi
[ $# -eq 2 ] || { echo "usage: wine-warm.sh [PRESET] | --prefix DIR" >&2; exit 2; }

# Without Wine's .NET and browser engines, which a new prefix would otherwise
# offer to download.
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
wine64_installed() { [ -x /usr/lib/wine/wine64 ] || command -v wine64 >/dev/null; }
quietly() { "$@" 9>&- </dev/null >/dev/null 2>&1; }

mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  making="Making the Wine prefix $WINEPREFIX (once; Wine takes about 15 s)"
  if [ -f "$WINEPREFIX/system.reg" ] && [ ! -d "$WINEPREFIX/drive_c/windows/syswow64" ] &&
     wine64_installed; then
    making="Making the Wine prefix $WINEPREFIX again, with its 64-bit side (about 15 s)"
    quietly wineserver -k || true
    quietly wineserver -w || true
    rm -rf "$WINEPREFIX"
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "$making" >&2
    mkdir -p "$WINEPREFIX"
    quietly wineboot --init || true
    quietly wineserver -w || true
    [ -f "$WINEPREFIX/system.reg" ] || { echo "wine-warm.sh: Wine could not make $WINEPREFIX" >&2; exit 1; }
  fi
  if quietly wineserver --persistent=30; then
    quietly wine cmd.exe /c exit || true
  fi
  crash_quiet=$WINEPREFIX/.crash-quiet
  if [ ! -f "$crash_quiet" ]; then
    # Wine runs the system's post-mortem debugger, or winedbg when none is
    # named; this one ends as it starts, so the crashed program goes too.
    aedebug='HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug'
    views=(/reg:32)
    if wine64_installed; then views+=(/reg:64); fi
    quiet=1
    for view in "${views[@]}"; do
      quietly wine reg add "$aedebug" /v Debugger /t REG_SZ /d 'cmd.exe /c exit %ld %ld' /f "$view" &&
        quietly wine reg add "$aedebug" /v Auto /t REG_SZ /d 1 /f "$view" || quiet=0
    done
    quietly wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f ||
      quiet=0
    if [ "$quiet" = 1 ]; then touch "$crash_quiet"; fi
  fi
) 9>"$WINEPREFIX.session-lock"
