# The core for other projects: `cmake --install BUILD --component development`
# puts the library, its headers and a CMake package into the prefix, so that
# find_package(quellmar) gives quellmar::score. Not part of the program's
# own installation or its Debian package.
include(CMakePackageConfigHelpers)

set(quellmar_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/quellmar)

install(TARGETS quellmar_score EXPORT quellmar-targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  COMPONENT development EXCLUDE_FROM_ALL)
install(FILES score/score.h score/report.h score/name_encoding.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quellmar/score
  COMPONENT development EXCLUDE_FROM_ALL)
install(EXPORT quellmar-targets NAMESPACE quellmar:: DESTINATION ${quellmar_package_dir}
  COMPONENT development EXCLUDE_FROM_ALL)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/quellmar-config.cmake.in
  ${PROJECT_BINARY_DIR}/quellmar-config.cmake INSTALL_DESTINATION ${quellmar_package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/quellmar-config-version.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/quellmar-config.cmake
  ${PROJECT_BINARY_DIR}/quellmar-config-version.cmake
  DESTINATION ${quellmar_package_dir} COMPONENT development EXCLUDE_FROM_ALL)
