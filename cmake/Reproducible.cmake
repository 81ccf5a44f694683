# What makes two builds of one commit the same bytes, wherever and whenever
# they run: no build path and no build time inside an image or its PDB.
# Included by the toolchain file, before the project's languages are set up.
get_filename_component(ovc_source_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# Source paths inside the debug information and __FILE__ begin with one root,
# whatever folder holds the tree; the compiler's folder (the build folder) is
# named ".", under that root in the PDB (cmake/DebugSymbols.cmake). Every
# compiler and linker argument names the tree relative to the build folder,
# as clang records its command line in the objects' CodeView and lld its own
# in the PDB: relative-paths.sh.
set(OVC_SOURCE_ROOT_IN_IMAGES /ovconnector)
foreach(language C CXX)
  set(CMAKE_${language}_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/relative-paths.sh ${ovc_source_root})
  set(CMAKE_${language}_LINKER_LAUNCHER ${CMAKE_${language}_COMPILER_LAUNCHER})
  # Quoted: the flags are one command line, and the tree's folder may hold
  # a space.
  string(APPEND CMAKE_${language}_FLAGS_INIT
         " -ffile-compilation-dir=. \"-ffile-prefix-map=${ovc_source_root}=${OVC_SOURCE_ROOT_IN_IMAGES}\"")
endforeach()

# /Brepro: the PE header's time stamp (and the debug directory's) is a hash
# of the image rather than the time of the link.
foreach(kind EXE SHARED MODULE)
  string(APPEND CMAKE_${kind}_LINKER_FLAGS_INIT " -Wl,--Xlink=/Brepro")
endforeach()
