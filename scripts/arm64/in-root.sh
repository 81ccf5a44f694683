# The part of scripts/arm64/run that runs inside the arm64 root: readies the
# prefix, one caller at a time under a lock that no Wine program inherits,
# then runs the program.
#   - a missing prefix is made (wineboot), which takes a while under qemu;
#   - Wine's server and the session's background programs, started by the
#     first program of a session, would inherit that program's output and
#     hold a pipe open long after it ended; so when no server runs for the
#     prefix one is started here, kept for 30 s of idleness, with the
#     session, all with their output sent nowhere.
quietly() { "$@" 9>&- </dev/null >/dev/null 2>&1; }
(
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the ARM64 Wine prefix $WINEPREFIX (once; about 30 s under qemu)" >&2
    mkdir -p "$WINEPREFIX"
    quietly wineboot --init
    quietly wineserver -w
    [ -f "$WINEPREFIX/system.reg" ] || { echo "scripts/arm64/run: Wine could not make $WINEPREFIX" >&2; exit 1; }
  fi
  if quietly wineserver --persistent=30; then
    quietly wine cmd.exe /c exit
  fi
  exit 0
) 9>"$WINEPREFIX.session-lock" || exit
[ $# -gt 0 ] || exit 0
exec wine "$@"
