#!/usr/bin/env bash
# Makes the type library from the IDL with widl, for two builds of one commit
# to give the same bytes:
#   typelib.sh WIDL TARGET IMPORTS_DIR IDL OUTPUT
# TARGET is --win32 or --win64. widl writes the time of its run into the
# library twice, as text ("Created by WIDL version N at <ctime>") and as a
# 32-bit number; both are made the time of SOURCE_DATE_EPOCH (0 when it is
# not given). perl is Debian's essential perl-base.
set -euo pipefail
widl=$1 target=$2 imports=$3 idl=$4 output=$5
before=$(date +%s)
"$widl" "$target" -I "$imports" -t -o "$output.new" "$idl"
after=$(date +%s)
OVC_BEFORE=$before OVC_AFTER=$after OVC_EPOCH=${SOURCE_DATE_EPOCH:-0} perl -0777 -pi -e '
  my ($epoch, $texts, $numbers) = ($ENV{OVC_EPOCH}, 0, 0);
  my @t = gmtime($epoch);
  my $stamp = sprintf("%s %s %2d %02d:%02d:%02d %d", (qw(Sun Mon Tue Wed Thu Fri Sat))[$t[6]],
                      (qw(Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec))[$t[4]], $t[3], $t[2], $t[1],
                      $t[0], $t[5] + 1900);
  $texts = s/(Created by WIDL version [0-9.]+ at )[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\d \d\d:\d\d:\d\d \d{4}/$1$stamp/g;
  for my $time ($ENV{OVC_BEFORE} .. $ENV{OVC_AFTER}) {
    my $packed = pack("V", $time);
    my $fixed = pack("V", $epoch);
    $numbers += s/\Q$packed\E/$fixed/g;
  }
  die "typelib.sh: found $texts creation texts and $numbers creation times\n" unless $texts == 1 && $numbers == 1;
' "$output.new"
mv "$output.new" "$output"
