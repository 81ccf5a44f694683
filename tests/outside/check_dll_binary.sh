#!/usr/bin/env bash
# The DLL's binary contract as the loader sees it: an image for the given
# machine (i386, x86-64 or ARM64) and kind (PE32, PE32+), flagged as a DLL,
# that exports exactly the expected undecorated names and imports system DLLs
# only; and, from the symbol table of the unstripped image (or its PDB), that
# no C++ exception, unwinding, emulated thread-local storage or threading
# runtime is linked in, since none of them gives back what it takes when the
# DLL is unloaded, and that its start-up names no libgcc DLL. LLVM's readers
# know the images of all three machines (GNU objdump has no ARM64 side).
# Usage: check_dll_binary.sh DLL MACHINE PE-KIND [PDB]
#   MACHINE   I386, AMD64 or ARM64 (IMAGE_FILE_MACHINE_…); PE-KIND PE32 or PE32+
set -u
dll=$1 machine=$2 kind=$3
headers=$(llvm-readobj --file-headers "$dll") || { echo "cannot read $dll"; exit 1; }
fail=0

grep -q "^ *Machine: IMAGE_FILE_MACHINE_$machine (" <<<"$headers" ||
  { echo "not an image for $machine: $(grep -m1 Machine: <<<"$headers")"; fail=1; }
magic=$([ "$kind" = PE32+ ] && echo 0x20B || echo 0x10B)
grep -q "^ *Magic: $magic\$" <<<"$headers" || { echo "not $kind"; fail=1; }
grep -q "^ *IMAGE_FILE_DLL (" <<<"$headers" || { echo "image is not flagged as a DLL"; fail=1; }

want_exports=(DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer)
got_exports=$(llvm-readobj --coff-exports "$dll" | sed -n 's/^ *Name: \(.*\)$/\1/p' | sort)
present=()
for name in "${want_exports[@]}"; do
  grep -qx "$name" <<<"$got_exports" && present+=("$name")
done
unexpected=$(grep -vxF -f <(printf '%s\n' "${want_exports[@]}") <<<"$got_exports" || true)
if [ -n "$unexpected" ]; then echo "unexpected exports: $unexpected"; fail=1; fi
for name in "${want_exports[@]}"; do
  grep -qx "$name" <<<"$got_exports" || { echo "missing export $name (got: $got_exports)"; fail=1; }
done

# The C runtime is msvcrt's on x86 and x64; the ARM64 build's is the
# Universal C runtime, through its API sets, which every Windows that runs
# on ARM64 (10 and later) carries.
crt='msvcrt'
[ "$machine" = ARM64 ] && crt='api-ms-win-crt-[a-z]+-l1-1-0'
allowed="^(KERNEL32|USER32|ADVAPI32|OLE32|OLEAUT32|$crt)\\.dll\$"
imports=$(llvm-readobj --coff-imports "$dll" | awk '/^Import \{/{i=1;next} i&&/^ *Name:/{print $2;i=0}')
[ -n "$imports" ] || { echo "no imports read from $dll"; fail=1; }
while read -r lib; do
  [ -z "$lib" ] && continue
  grep -Eiq "$allowed" <<<"$lib" || { echo "imports non-system DLL $lib"; fail=1; }
done <<<"$imports"

runtime_dlls='^(libgcc|libstdc\+\+|libc\+\+|libunwind|libwinpthread)'
while read -r lib; do
  [ -z "$lib" ] && continue
  grep -Eiq "$runtime_dlls" <<<"$lib" && { echo "imports the runtime DLL $lib"; fail=1; }
done <<<"$imports"

# Defined symbols are those of a section (1 and up); 0 is undefined (a weak
# reference left unresolved), -1 absolute. Leading underscores differ
# between machines and are not part of the name here.
if [ -n "${4:-}" ]; then
  # An image linked with a PDB carries no symbol table: its public symbols
  # are in the PDB.
  symbols=$(llvm-pdbutil dump -publics "$4") || { echo "cannot read the PDB $4"; exit 1; }
  defined=$(sed -n 's/^ *[0-9]* | S_PUB32 \[size = [0-9]*\] `\(.*\)`$/\1/p' <<<"$symbols")
else
  symbols=$(llvm-objdump -t "$dll") || { echo "cannot read the symbol table of $dll"; exit 1; }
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
