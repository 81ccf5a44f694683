#!/usr/bin/env bash
# Two builds of one commit give the same package, and a certificate signs it:
#   package_reproducible_check.sh SOURCE_TREE
# Clones the tree's commit twice, into folders of different names, and runs
# `make package` (scripts/package.sh) in each, one after the other; then
#   - the two SHA256SUMS, and every file of the two build/dist/, are equal,
#     and each SHA256SUMS holds for its files;
#   - no file of the zip holds the folder it was built in, and each image's
#     debug directory names its PDB by file name alone, with the PDB's GUID
#     and age;
#   - with a throwaway self-signed certificate, every DLL, EXE and MSI is
#     signed and verifies, and the password is nowhere in the output;
#   - the unsigned package built after that is still the other clone's.
# Only committed work is built: the clones are of the commit.
set -uo pipefail
source_tree=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/ovc-package-check.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/../support/checks.sh"

first=$work/first-clone
second=$work/the.second-clone
for clone in "$first" "$second"; do
  git clone -q --shared "$source_tree" "$clone" || { echo "FAILED: git clone into $clone" >&2; exit 1; }
  echo "== building the package in $clone"
  (cd "$clone" && scripts/package.sh) > "$clone.log" 2>&1 ||
    { echo "FAILED: scripts/package.sh in $clone" >&2; tail -20 "$clone.log" >&2; exit 1; }
done

dist_equal() {  # dist_equal A B: the same files, byte for byte
  diff <(cd "$1/build/dist" && ls) <(cd "$2/build/dist" && ls) || return 1
  local name status=0
  for name in $(cd "$1/build/dist" && ls); do
    cmp "$1/build/dist/$name" "$2/build/dist/$name" || status=1
  done
  return $status
}
check "two clones build the same package" dist_equal "$first" "$second"
check "SHA256SUMS holds for its package" bash -c "cd '$first/build/dist' && sha256sum -c --quiet SHA256SUMS"
check "an unsigned package says so" grep -q "not signed" "$first.log"

unpacked=$work/unpacked
mkdir -p "$unpacked"
unzip -q "$second"/build/dist/*.zip -d "$unpacked" || { echo "FAILED: unzip" >&2; exit 1; }
check "no file of the package names the folder it was built in" \
  bash -c "! grep -r -l -a -F 'the.second-clone' '$unpacked'"

# names_its_pdb IMAGE PDB: the image's debug directory names PDB's file name
# alone, with its GUID and age.
names_its_pdb() {
  local expects guid age name pdb_summary
  expects=$(llvm-readobj --coff-debug-directory "$1") || return 1
  name=$(sed -n 's/^ *PDBFileName: //p' <<<"$expects")
  age=$(sed -n 's/^ *PDBAge: //p' <<<"$expects")
  # The debug directory's GUID bytes, as the PDB prints them: the first
  # three fields little-endian.
  guid=$(sed -n 's/^ *PDBGUID: (\(.*\))$/\1/p' <<<"$expects" |
         awk '{ printf "{%s%s%s%s-%s%s-%s%s-%s%s-%s%s%s%s%s%s}", $4, $3, $2, $1, $6, $5, $8, $7,
                $9, $10, $11, $12, $13, $14, $15, $16 }')
  pdb_summary=$(llvm-pdbutil dump -summary "$2") || return 1
  [ "$name" = "$(basename "$2")" ] || { echo "the image names '$name'"; return 1; }
  grep -q "GUID: $guid" <<<"$pdb_summary" || { echo "GUID $guid; the PDB: $pdb_summary"; return 1; }
  grep -q "Age: $age\$" <<<"$pdb_summary" || { echo "age $age; the PDB: $pdb_summary"; return 1; }
}
for arch in x86 x64 arm64; do
  for image in OVConnector.dll ovprobe.exe; do
    check "$arch/$image names its PDB by file name, GUID and age" \
      names_its_pdb "$unpacked/bin/$arch/$image" "$unpacked/symbols/$arch/${image%.*}.pdb"
  done
done

echo "== signing with a throwaway certificate"
certificate=$work/certificate
mkdir -p "$certificate"
password="throwaway-$RANDOM$RANDOM"
printf '%s\n' "$password" > "$certificate/password"
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=OVConnector test signer" \
  -keyout "$certificate/key.pem" -out "$certificate/cert.pem" >/dev/null 2>&1 &&
  openssl pkcs12 -export -inkey "$certificate/key.pem" -in "$certificate/cert.pem" \
    -passout "file:$certificate/password" -out "$certificate/signer.p12" >/dev/null 2>&1 ||
  { echo "FAILED: openssl made no certificate" >&2; exit 1; }
(cd "$first" && OVC_SIGN_PKCS12=$certificate/signer.p12 OVC_SIGN_PASSWORD_FILE=$certificate/password \
   scripts/package.sh) > "$first.signed.log" 2>&1
check "make package signs with a certificate" test $? -eq 0
check "the password is not in the output" bash -c "! grep -q -F '$password' '$first.signed.log'"

signed=$work/signed
mkdir -p "$signed"
unzip -q "$first"/build/dist/*.zip -d "$signed"
for file in "$signed"/bin/*/*.dll "$signed"/bin/*/*.exe "$first"/build/dist/*.msi; do
  check "$(basename "$(dirname "$file")")/$(basename "$file") is signed and verifies" \
    osslsigncode verify -CAfile "$certificate/cert.pem" -in "$file"
done

(cd "$first" && scripts/package.sh) > "$first.again.log" 2>&1
check "after signing, the unsigned package is the other clone's" dist_equal "$first" "$second"

report "package reproducibility"
