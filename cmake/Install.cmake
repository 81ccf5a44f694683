# What a host team installs: the DLL (stripped, its debug information beside
# it under symbols/, found through a debug link), the probe, the public
# header, the CMake package and the host guide. `cmake --install` of the
# Windows build lays it out; scripts/package.sh zips it and builds the MSIs.
include(CMakePackageConfigHelpers)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(OVC_ARCH x64)
else()
  set(OVC_ARCH x86)
endif()
set(OVC_INSTALL_CMAKEDIR lib/cmake/OVConnector)

# The shipped DLL: the built one without its debug information, which goes
# to OVConnector.dll.debug; the debug link names that file (and its CRC), so
# a debugger that finds it beside the DLL or under symbols/ uses it.
set(stripped_dir ${CMAKE_BINARY_DIR}/stripped)
set(stripped_dll ${stripped_dir}/OVConnector.dll)
set(debug_file ${stripped_dir}/OVConnector.dll.debug)
add_custom_command(
  OUTPUT ${stripped_dll} ${debug_file}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stripped_dir}
  COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:OVConnector> ${debug_file}
  COMMAND ${CMAKE_STRIP} --strip-all -o ${stripped_dll} $<TARGET_FILE:OVConnector>
  COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=OVConnector.dll.debug ${stripped_dll}
  WORKING_DIRECTORY ${stripped_dir}
  DEPENDS OVConnector
  COMMENT "Stripping OVConnector.dll, its debug information to OVConnector.dll.debug")
add_custom_target(ovconnector_stripped ALL DEPENDS ${stripped_dll} ${debug_file})

install(FILES ${stripped_dll} DESTINATION bin/${OVC_ARCH})
install(PROGRAMS $<TARGET_FILE:ovprobe> DESTINATION bin/${OVC_ARCH})
install(FILES ${debug_file} DESTINATION symbols/${OVC_ARCH})
install(FILES ${PROJECT_SOURCE_DIR}/include/ovconnector/ovconnector.h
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
