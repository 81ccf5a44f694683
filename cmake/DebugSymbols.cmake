# The debug information of a shipped image, in the two forms debuggers read:
# a PDB (Windows debuggers, dbghelp) that the image's debug directory names
# by file name alone, so that a debugger finds it on its symbol path and the
# image holds no build path; and DWARF (gdb), split off when the image is
# stripped for the package (cmake/Install.cmake).
#
#   ovc_debug_symbols(TARGET [COMPILED target...])
#     TARGET    the image; its PDB is <output name>.pdb beside it
#     COMPILED  further targets whose objects it links (a static library)
function(ovc_debug_symbols target)
  cmake_parse_arguments(arg "" "" "COMPILED" ${ARGN})
  if(NOT WIN32)
    return()
  endif()
  foreach(compiled ${target} ${arg_COMPILED})
    # -g -gcodeview alone would write CodeView only; -gdwarf keeps gdb's form.
    target_compile_options(${compiled} PRIVATE -g -gdwarf -gcodeview)
  endforeach()
  # The PDB keeps the paths of the link: its own, given relative to the build
  # folder where the link runs, and the objects', which lld makes absolute
  # under /pdbsourcepath, the build folder under the tree's root in the
  # images (cmake/Reproducible.cmake), so that no build path is inside.
  set(pdb $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>.pdb)
  file(RELATIVE_PATH build_folder ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_link_options(${target} PRIVATE -g
                      "-Wl,--pdb=$<PATH:RELATIVE_PATH,${pdb},${PROJECT_BINARY_DIR}>"
                      "-Wl,--Xlink=/pdbaltpath:%_PDB%"
                      "-Wl,--Xlink=/pdbsourcepath:${OVC_SOURCE_ROOT_IN_IMAGES}/${build_folder}")
endfunction()
