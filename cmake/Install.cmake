# What a host team installs: the DLL and the probe (stripped, their debug
# information under symbols/), the public header, its IDL and type library,
# the CMake package, the host examples, the installer fragment, the host
# guide, the licence and the changelog. `cmake --install` of the
# Windows build lays it out; scripts/package.sh zips it and builds the MSIs.
include(CMakePackageConfigHelpers)

set(OVC_INSTALL_CMAKEDIR lib/cmake/OVConnector)

# Each shipped image (the DLL and the probe) goes to bin/<arch> stripped; its
# debug information goes to symbols/<arch> in both forms: the PDB that its
# debug directory names (GUID, age and file name), for Windows debuggers, and
# the DWARF split off into <image>.debug, which the stripped image's debug
# link names (with its CRC), for gdb, beside the image or under symbols/.
include(DebugSymbols)
set(stripped_dir ${CMAKE_BINARY_DIR}/stripped)
function(ovc_ship_image target)
  cmake_parse_arguments(arg "" "" "COMPILED" ${ARGN})
  ovc_debug_symbols(${target} COMPILED ${arg_COMPILED})
  set(image_name $<TARGET_FILE_NAME:${target}>)
  set(stripped ${stripped_dir}/${target}/${image_name})
  set(dwarf ${stripped_dir}/${target}/${image_name}.debug)
  add_custom_command(
    OUTPUT ${stripped_dir}/${target}/stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stripped_dir}/${target}
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${dwarf}
    COMMAND ${CMAKE_STRIP} --strip-all -o ${stripped} $<TARGET_FILE:${target}>
    COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=${dwarf} ${stripped}
    COMMAND ${CMAKE_COMMAND} -E touch ${stripped_dir}/${target}/stamp
    DEPENDS ${target}
    COMMENT "Stripping ${target}, its DWARF to a .debug file beside it")
  add_custom_target(${target}_stripped ALL DEPENDS ${stripped_dir}/${target}/stamp)
  install(PROGRAMS ${stripped} DESTINATION bin/${OVC_ARCH})
  install(FILES ${dwarf} $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>.pdb
          DESTINATION symbols/${OVC_ARCH})
endfunction()
ovc_ship_image(OVConnector COMPILED ovconnector_core)
ovc_ship_image(ovprobe COMPILED ovprobe_core)

install(FILES ${PROJECT_SOURCE_DIR}/include/ovconnector/ovconnector.h
              ${PROJECT_SOURCE_DIR}/include/ovconnector/ovconnector.idl
        DESTINATION include/ovconnector)
# The SDK's ready schemes: Normal, HighContrast and Dark as a host's tables.
install(FILES ${PROJECT_SOURCE_DIR}/include/ovconnector/ovconnector_schemes.h
        DESTINATION include/ovconnector)
# The licence travels with every copy, as it asks, and the changelog with it.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION .)

# The type library, made from the IDL for this build's architecture, for
# hosts that read one (#import, interop, scripting); never registered. It
# needs widl, which the package's tools bring; a build without it ships none.
find_program(OVC_TYPELIB_WIDL NAMES ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-widl i686-w64-mingw32-widl)
if(OVC_TYPELIB_WIDL)
  set(typelib ${CMAKE_BINARY_DIR}/package/OVConnector.tlb)
  set(typelib_idl ${PROJECT_SOURCE_DIR}/include/ovconnector/ovconnector.idl)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(typelib_target --win64)
  else()
    set(typelib_target --win32)
  endif()
  add_custom_command(
    OUTPUT ${typelib}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/typelib.sh ${OVC_TYPELIB_WIDL} ${typelib_target}
            ${PROJECT_SOURCE_DIR}/include/ovconnector/imports ${typelib_idl} ${typelib}
    DEPENDS ${typelib_idl} ${CMAKE_CURRENT_LIST_DIR}/typelib.sh
    COMMENT "Making the type library from ovconnector.idl")
  add_custom_target(ovconnector_typelib ALL DEPENDS ${typelib})
  install(FILES ${typelib} DESTINATION bin/${OVC_ARCH})
endif()

# The host examples (the host guide's, file for file) and the fragment of
# this architecture for a host's own installer.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/host DESTINATION examples)
install(FILES ${PROJECT_SOURCE_DIR}/wix/OVConnector-${OVC_ARCH}.wxs DESTINATION wix)

# The guide as its reader has it: the markers that tell the tree's tests what
# each block is are left out.
set(guide_source ${PROJECT_SOURCE_DIR}/docs/host-guide.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${guide_source})
file(READ ${guide_source} guide_text)
string(REGEX REPLACE "\n *<!-- [^\n]* -->\n" "\n" guide_text "${guide_text}")
file(WRITE ${CMAKE_BINARY_DIR}/package/host-guide.md "${guide_text}")
install(FILES ${CMAKE_BINARY_DIR}/package/host-guide.md DESTINATION docs)
configure_file(${PROJECT_SOURCE_DIR}/packaging/README.txt.in ${CMAKE_BINARY_DIR}/package/README.txt
               @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/package/README.txt DESTINATION .)

install(TARGETS ovconnector_sdk EXPORT OVConnectorTargets)
install(EXPORT OVConnectorTargets NAMESPACE OVConnector:: DESTINATION ${OVC_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/OVConnectorConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/package/OVConnectorConfig.cmake
                              INSTALL_DESTINATION ${OVC_INSTALL_CMAKEDIR})
# One package serves hosts of either bitness (the config picks the DLL), so
# the version check does not compare pointer sizes.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/OVConnectorConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${CMAKE_BINARY_DIR}/package/OVConnectorConfig.cmake
              ${CMAKE_BINARY_DIR}/package/OVConnectorConfigVersion.cmake
        DESTINATION ${OVC_INSTALL_CMAKEDIR})
