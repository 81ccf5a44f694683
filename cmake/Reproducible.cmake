# What makes two builds of one commit the same bytes, wherever and whenever
# they run: no build path and no build time inside an image or its PDB.
# Included by the toolchain file, before the project's languages are set up.
get_filename_component(ovc_source_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# Source paths inside the debug information and __FILE__ are relative to the
# source tree; the build folder, inside it, maps with it.
string(APPEND CMAKE_C_FLAGS_INIT " -ffile-prefix-map=${ovc_source_root}/=")
string(APPEND CMAKE_CXX_FLAGS_INIT " -ffile-prefix-map=${ovc_source_root}/=")

# /Brepro: the PE header's time stamp (and the debug directory's) is a hash
# of the image rather than the time of the link.
foreach(kind EXE SHARED MODULE)
  string(APPEND CMAKE_${kind}_LINKER_FLAGS_INIT " -Wl,--Xlink=/Brepro")
endforeach()
