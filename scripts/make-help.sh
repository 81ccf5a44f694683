#!/usr/bin/env bash
# `make` alone: lists the Makefile's targets, each with the `## ` comment just
# above it, in the Makefile's order.
#   scripts/make-help.sh [MAKEFILE]
set -euo pipefail
awk '/^## / { line = substr($0, 4); next }
     /^[A-Za-z0-9_-]+:/ {
       if (line != "") {
         name[++n] = substr($1, 1, index($1, ":") - 1); text[n] = line
         if (length(name[n]) > width) width = length(name[n])
       }
     }
     { line = "" }
     END { for (i = 1; i <= n; ++i) printf "  make %-*s  %s\n", width, name[i], text[i] }' \
  "${1:-$(dirname "$0")/../Makefile}"
