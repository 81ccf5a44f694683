# Cross-build for Windows with clang and lld over mingw-w64, for the processor
# that the including toolchain file sets in OVC_MINGW_PROCESSOR (i686 or
# x86_64). clang writes CodeView beside DWARF and lld links a PDB, which a
# Windows debugger reads; the C++ runtime is GCC's own (the -posix build, whose
# std::mutex and std::thread GoogleTest needs), the one its headers describe.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${OVC_MINGW_PROCESSOR})
set(ovc_triple ${OVC_MINGW_PROCESSOR}-w64-mingw32)
set(ovc_gcc_dir /usr/lib/gcc/${ovc_triple}/12-posix)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${ovc_triple})
set(CMAKE_CXX_COMPILER_TARGET ${ovc_triple})
set(CMAKE_RC_COMPILER ${ovc_triple}-windres)
# Tools that rewrite a linked image keep its debug directory as lld wrote it.
set(CMAKE_OBJCOPY llvm-objcopy)
set(CMAKE_STRIP llvm-strip)
set(CMAKE_AR llvm-ar)
set(CMAKE_RANLIB llvm-ranlib)

# mingw-w64's headers and libraries under /usr/<triple>, named rather than
# found beside a gcc on the PATH; GCC's libstdc++ headers, which clang's
# driver would look for elsewhere.
set(CMAKE_C_FLAGS_INIT "--sysroot=/usr")
set(CMAKE_CXX_FLAGS_INIT "--sysroot=/usr -stdlib++-isystem ${ovc_gcc_dir}/include/c++ \
-stdlib++-isystem ${ovc_gcc_dir}/include/c++/${ovc_triple} \
-stdlib++-isystem ${ovc_gcc_dir}/include/c++/backward")
# -B, for programs: GCC's crtbegin.o and crtend.o, not the sysroot's, which
# register no unwind tables and leave a 32-bit throw uncaught. The DLLs built
# here throw nothing (the library has no exception runtime), so they keep the
# sysroot's start-up files, which do not look for libgcc's DLL at every load
# to register tables with it. -lpthread: what GCC's own driver adds for the
# -posix thread model.
set(ovc_link_flags "-fuse-ld=lld -L${ovc_gcc_dir}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${ovc_link_flags} -B${ovc_gcc_dir}/")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${ovc_link_flags}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${ovc_link_flags}")
set(CMAKE_C_STANDARD_LIBRARIES "-lpthread")
set(CMAKE_CXX_STANDARD_LIBRARIES "-lpthread")

include(${CMAKE_CURRENT_LIST_DIR}/Reproducible.cmake)

set(CMAKE_FIND_ROOT_PATH /usr/${ovc_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
