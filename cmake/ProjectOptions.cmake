# Build options shared by every target of ours (not by third-party code).

# Warnings on and treated as errors, in both builds. An HRESULT that an
# operation answers is [[nodiscard]]: a result ignored is an error, by name,
# whatever else the warning flags become.
function(ovc_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Werror=unused-result)
endfunction()

option(OVC_SANITIZE "Build the native tests with AddressSanitizer and UBSan" OFF)
if(OVC_SANITIZE AND NOT WIN32)
  # The library's classes carry no run-time type information, which the
  # check of dynamic types needs.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr
                      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The library's own code: C++ without exceptions, run-time type information
# or the guarded initialisation of local statics, so that nothing in it needs
# the C++ runtime's exception, unwinding or threading support, which a DLL
# cannot give back when it is unloaded. Tests and tools keep all of C++.
function(ovc_library_code target)
  target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti -fno-threadsafe-statics)
  ovc_library_lto(${target})
endfunction()

# An optimised Windows build compiles the library for link-time optimisation,
# so that the colour query's small steps, spread over several sources, are
# inlined into one another when lld links the DLL. Objects then hold LLVM
# bitcode: a program that links the static library itself (the tests) goes
# through the same link-time step.
function(ovc_library_lto target)
  if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-flto=thin>)
    target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-flto=thin>)
  endif()
endfunction()

# Windows programs link the C++ runtime in, so that they import only system
# DLLs.
function(ovc_windows_static target)
  if(WIN32)
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()

# The DLL links no C++ runtime at all: it is linked by the C compiler's
# driver, which adds no C++ standard library, and statically, so that it
# imports only system DLLs.
function(ovc_windows_library target)
  set_target_properties(${target} PROPERTIES LINKER_LANGUAGE C)
  target_link_options(${target} PRIVATE -static)
endfunction()
