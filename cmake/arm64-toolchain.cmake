# Cross-build for ARM64 Windows (Windows on ARM). Debian's mingw-w64 has no
# aarch64 side, so the compilers are scripts/arm64/cc and c++: zig's clang and
# lld for aarch64-windows-gnu, over the mingw-w64 headers, start-up code and
# import libraries that zig carries, and libc++ for C++ programs (there is no
# aarch64 libstdc++ for Windows). The resource compiler is GNU windres, whose
# .res is converted into an ARM64 object.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ARM64)

get_filename_component(ovc_arm64_scripts ${CMAKE_CURRENT_LIST_DIR}/../scripts/arm64 ABSOLUTE)
set(CMAKE_C_COMPILER ${ovc_arm64_scripts}/cc)
set(CMAKE_CXX_COMPILER ${ovc_arm64_scripts}/c++)
set(CMAKE_RC_COMPILER ${ovc_arm64_scripts}/windres)
set(CMAKE_OBJCOPY llvm-objcopy)
set(CMAKE_STRIP llvm-strip)
set(CMAKE_AR ${ovc_arm64_scripts}/ar)
set(CMAKE_RANLIB ${ovc_arm64_scripts}/ranlib)

include(${CMAKE_CURRENT_LIST_DIR}/Reproducible.cmake)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
