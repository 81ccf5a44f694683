# Build options shared by every target of ours (not by third-party code).

# Warnings on and treated as errors, in both builds.
function(ovc_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

option(OVC_SANITIZE "Build the native tests with AddressSanitizer and UBSan" OFF)
if(OVC_SANITIZE AND NOT WIN32)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Windows programs and the DLL link the C++ runtime in, so that they import
# only system DLLs.
function(ovc_windows_static target)
  if(WIN32)
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()
