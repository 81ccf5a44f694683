#!/usr/bin/env bash
# Builds one installer from an installed tree (the layout of the zip):
#   scripts/build-msi.sh VERSION ARCH STAGE_DIR OUTPUT.msi
# wixl builds it from packaging/OVConnector.wxs; two of its tables are then
# imported again, for what wixl cannot say:
#   - Registry: the class's description is Japanese text, and wixl's database
#     library cannot store text outside ASCII, so the rows are built with a
#     placeholder and imported again with the text (from the library's own
#     Shift-JIS bytes) in a UTF-8 database;
#   - Upgrade: Windows Installer compares only the first three fields of a
#     version, so a rebuild that changes only the fourth (21.0.1.100 to
#     21.0.1.101) would install beside the earlier one instead of replacing
#     it; the upgrade row's maximum is made inclusive so that it replaces it.
# Two builds of one commit give the same bytes: the product and package codes
# are derived from the installer's content, the cabinet's entries carry the
# staged files' times (scripts/package.sh sets them), and the summary
# information, which wixl and msibuild fill with a random package code and
# the clock, gets the derived code and SOURCE_DATE_EPOCH (0 when it is not
# given): packaging/msi_summary.py.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
version=$1 arch=$2 stage=$(cd "$3" && pwd) output=$4

description_bytes=$(sed -n 's/^ *"\(Ledgra Orvane[^"]*\)"$/\1/p' \
                    "$root/connector/module/registration_description.h")
description=$(printf '%b' "$description_bytes" | iconv -f CP932 -t UTF-8)
if [ -z "$description" ]; then
  echo "build-msi: no class description in registration_description.h" >&2
  exit 1
fi
placeholder=OVC_CLASS_DESCRIPTION

# The staged files the installer holds, by their paths in the stage.
installed=(bin/"$arch"/OVConnector.dll bin/"$arch"/ovprobe.exe LICENSE CHANGELOG.md
           include/ovconnector/ovconnector.h include/ovconnector/ovconnector_schemes.h)

# A GUID (upper case, as Windows Installer wants it) from a SHA-256 of what
# the installer is made of, for the given purpose: the name-based form (its
# version nibble 5, its variant the standard one).
content_guid() {
  local hash variant
  hash=$({ echo "$1 $version $arch $description"; cat "$root/packaging/OVConnector.wxs"
           (cd "$stage" && sha256sum "${installed[@]}"); } | sha256sum)
  variant=$(printf '%x' $(( (0x${hash:16:1} & 3) | 8 )))
  echo "${hash:0:8}-${hash:8:4}-5${hash:13:3}-$variant${hash:17:3}-${hash:20:12}" | tr a-f A-F
}
product_code=$(content_guid product)
package_code=$(content_guid package)
# Kilobytes of what it installs, rounded up, for Add/Remove Programs.
installed_size=$(( ($(cd "$stage" && cat "${installed[@]}" | wc -c) + 1023) / 1024 ))
epoch=${SOURCE_DATE_EPOCH:-0}
not_before=$(date +%s)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# wixl reads the File sources relative to the folder it runs in.
(cd "$(dirname "$stage")" && wixl -a "$arch" -D Version="$version" -D Arch="$arch" \
   -D StageDir="$(basename "$stage")" -D Description="$placeholder" \
   -D ProductCode="{$product_code}" -D InstalledSize="$installed_size" \
   -o "$scratch/out.msi" "$root/packaging/OVConnector.wxs")

printf '\r\n\r\n65001\t_ForceCodepage\r\n' > "$scratch/_ForceCodepage.idt"
msiinfo export "$scratch/out.msi" Registry > "$scratch/Registry.idt"
grep -q "$placeholder" "$scratch/Registry.idt" || { echo "build-msi: no description row" >&2; exit 1; }
sed -i "s|$placeholder|$description|g" "$scratch/Registry.idt"

# The Attributes column (5) of the row that finds earlier versions: add
# msidbUpgradeAttributesVersionMaxInclusive (0x200).
msiinfo export "$scratch/out.msi" Upgrade |
  awk -F'\t' -v OFS='\t' 'NR > 3 && $NF ~ /^WIX_UPGRADE_DETECTED/ { $5 = $5 + 512 } { print }' \
  > "$scratch/Upgrade.idt"
grep -q $'\t513\t' "$scratch/Upgrade.idt" || { echo "build-msi: no upgrade row" >&2; exit 1; }

for table in _ForceCodepage Registry Upgrade; do
  msibuild "$scratch/out.msi" -i "$scratch/$table.idt"
done
python3 "$root/packaging/msi_summary.py" "$scratch/out.msi" "{$package_code}" "$epoch" "$not_before"
mv "$scratch/out.msi" "$output"
