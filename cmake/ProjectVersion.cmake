# The version lives in the project() line alone. This makes it a generated
# header, ovconnector_version.h, for the version resource and the probe
# (link the target ovconnector_version to include it).
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${PROJECT_BINARY_DIR}/generated/ovconnector_version.h @ONLY)
add_library(ovconnector_version INTERFACE)
target_include_directories(ovconnector_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
