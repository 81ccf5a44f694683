# What a host team installs: the DLL and the probe (stripped, their debug
# information under symbols/), the public header, the CMake package and the
# host guide. `cmake --install` of the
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
        DESTINATION include/ovconnector)
# The SDK's ready schemes: Normal, HighContrast and Dark as a host's tables.
install(FILES ${PROJECT_SOURCE_DIR}/include/ovconnector/ovconnector_schemes.h
        DESTINATION include/ovconnector)
install(FILES ${PROJECT_SOURCE_DIR}/docs/host-guide.md DESTINATION docs)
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
