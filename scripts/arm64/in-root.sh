# The part of scripts/arm64/run that runs inside the arm64 root: readies the
# prefix as every prefix of the project is readied (scripts/wine-warm.sh,
# here with the root's Wine), then runs the program.
"$(dirname "$0")/../wine-warm.sh" --prefix "$WINEPREFIX" || exit
[ $# -gt 0 ] || exit 0
exec wine "$@"
