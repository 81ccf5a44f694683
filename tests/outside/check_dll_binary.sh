#!/usr/bin/env bash
# The DLL's binary contract as the loader sees it: a DLL of the given image
# format (pei-i386 PE32, or pei-x86-64 PE32+) that exports exactly the
# expected undecorated names and imports system DLLs only; and, from the
# symbol table of the unstripped image (or its PDB), that no C++ exception,
# unwinding, emulated thread-local storage or threading runtime is linked in,
# since none of them gives back what it takes when the DLL is unloaded, and
# that its start-up names no libgcc DLL.
# Usage: check_dll_binary.sh OBJDUMP DLL FORMAT PE-KIND [PDB]
set -u
objdump=$1 dll=$2 format=$3 kind=$4
dump=$("$objdump" -p "$dll") || { echo "cannot read $dll"; exit 1; }
fail=0

grep -q "file format $format\$" <<<"$dump" || { echo "not a $format image"; fail=1; }
grep -qF "($kind)" <<<"$dump" || { echo "not $kind"; fail=1; }
# The DLL flag is one of the indented lines under Characteristics.
awk '/^Characteristics/{c=1;next} c&&/^\t/{print;next} {c=0}' <<<"$dump" | grep -qx $'\tDLL' \
  || { echo "image is not flagged as a DLL"; fail=1; }

want_exports=(DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer)
got_exports=$(awk '/\[Ordinal\/Name Pointer\] Table/{t=1;next} t&&/^[ \t]*\[/{print $NF;next} t{t=0}' <<<"$dump" | sort)
present=()
for name in "${want_exports[@]}"; do
  grep -qx "$name" <<<"$got_exports" && present+=("$name")
done
unexpected=$(grep -vxF -f <(printf '%s\n' "${want_exports[@]}") <<<"$got_exports" || true)
if [ -n "$unexpected" ]; then echo "unexpected exports: $unexpected"; fail=1; fi
for name in "${want_exports[@]}"; do
  grep -qx "$name" <<<"$got_exports" || { echo "missing export $name (got: $got_exports)"; fail=1; }
done

allowed='^(KERNEL32|USER32|ADVAPI32|OLE32|OLEAUT32|msvcrt)\.dll$'
imports=$(awk '/DLL Name:/{print $3}' <<<"$dump")
while read -r lib; do
  [ -z "$lib" ] && continue
  grep -Eiq "$allowed" <<<"$lib" || { echo "imports non-system DLL $lib"; fail=1; }
done <<<"$imports"

runtime_dlls='^(libgcc|libstdc\+\+|libwinpthread)'
while read -r lib; do
  [ -z "$lib" ] && continue
  grep -Eiq "$runtime_dlls" <<<"$lib" && { echo "imports the runtime DLL $lib"; fail=1; }
done <<<"$imports"

# Defined symbols are those of a section (1 and up); 0 is undefined (a weak
# reference left unresolved), -1 absolute. Leading underscores differ
# between bitnesses and are not part of the name here.
if [ -n "${5:-}" ]; then
  # An image linked with a PDB carries no symbol table: its public symbols
  # are in the PDB.
  symbols=$(llvm-pdbutil dump -publics "$5") || { echo "cannot read the PDB $5"; exit 1; }
  defined=$(sed -n 's/^ *[0-9]* | S_PUB32 \[size = [0-9]*\] `\(.*\)`$/\1/p' <<<"$symbols")
else
  symbols=$("$objdump" -t "$dll") || { echo "cannot read the symbol table of $dll"; exit 1; }
  defined=$(sed -n 's/^\[ *[0-9]*\](sec *\([1-9][0-9]*\)).* \([^ ]*\)$/\2/p' <<<"$symbols")
fi
grep -Eq '^_*DllGetClassObject(@12)?$' <<<"$defined" \
  || { echo "no symbol table: check the unstripped DLL"; fail=1; }
runtime=$(grep -E '^_*(cxa_throw|cxa_begin_catch|Unwind_[A-Za-z_]+|emutls_[A-Za-z_]+|pthread_[A-Za-z_]+|register_frame_info)$' \
          <<<"$defined" | sort -u | tr '\n' ' ')
if [ -n "$runtime" ]; then echo "links a runtime it cannot unload: $runtime"; fail=1; fi
# Nor does its start-up look for a runtime DLL to hand its unwind tables to
# (GCC's crtbegin.o does, at every load): a host that has one loaded would
# then unwind our frames with it, and the search of the disk slows each load.
if grep -a -q -i 'libgcc_s' "$dll"; then
  echo "looks for libgcc's DLL at start-up (GCC's crtbegin.o is linked in)"; fail=1
fi

echo "exports: ${present[*]}"
echo "imports: $(tr '\n' ' ' <<<"$imports")"
exit $fail
