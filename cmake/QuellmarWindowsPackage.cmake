# The Windows program as users get it. Every program of the build finds beside it
# the DLLs, the platform plugin and Qt's Chinese catalogue it needs, so the
# programs and tests in bin/ run as they would from the zip; the target
# windows_zip packs quellmar.exe with those and the licences of what it carries
# into quellmar-VERSION-windows-x86_64.zip, and windows_msi makes the installer
# quellmar-VERSION-windows-x86_64.msi of the same files. Both sign quellmar.exe,
# and the installer itself, when scripts/windows-sign.sh is given a certificate.
set(quellmar_bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
if(NOT quellmar_bin)
  message(FATAL_ERROR "The Windows build keeps its programs in one folder: set CMAKE_RUNTIME_OUTPUT_DIRECTORY")
endif()

# Every executable of the build, so that the runtime is copied after them.
function(quellmar_collect_executables dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  set(found)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  foreach(subdir IN LISTS subdirs)
    quellmar_collect_executables(${subdir} sub_found)
    list(APPEND found ${sub_found})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
quellmar_collect_executables(${PROJECT_SOURCE_DIR} quellmar_executables)

set(quellmar_qm /usr/share/qt6/translations/qtbase_zh_CN.qm)
add_custom_target(windows_runtime ALL
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/windows-deploy.sh ${quellmar_bin}
    ${QUELLMAR_WINDOWS_PREFIX} platforms/qwindows.dll platforms/qoffscreen.dll
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${quellmar_qm} ${quellmar_bin}/translations/qtbase_zh_CN.qm
  COMMENT "Copying the DLLs and plugins the Windows programs need"
  VERBATIM)
add_dependencies(windows_runtime ${quellmar_executables})

set(quellmar_zip_name quellmar-${PROJECT_VERSION}-windows-x86_64)
set(quellmar_stage ${CMAKE_BINARY_DIR}/zip/${quellmar_zip_name})
set(quellmar_zip ${CMAKE_BINARY_DIR}/${quellmar_zip_name}.zip)
set(quellmar_licences ${QUELLMAR_WINDOWS_PREFIX}/licenses)
add_custom_target(windows_zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip ${quellmar_zip}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${quellmar_stage}/licenses ${quellmar_stage}/translations
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:quellmar> ${quellmar_stage}/
  COMMAND ${CMAKE_STRIP} --strip-unneeded ${quellmar_stage}/quellmar.exe
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/windows-sign.sh ${quellmar_stage}/quellmar.exe
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/windows-deploy.sh ${quellmar_stage}
    ${QUELLMAR_WINDOWS_PREFIX} platforms/qwindows.dll
  COMMAND ${CMAKE_COMMAND} -E copy ${quellmar_qm} ${quellmar_stage}/translations/
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/copyright ${quellmar_stage}/licenses/quellmar.copyright
  COMMAND ${CMAKE_COMMAND} -E copy
    ${quellmar_licences}/qt6-base.copyright ${quellmar_licences}/gmp.copyright
    ${quellmar_licences}/nettle.copyright ${quellmar_licences}/icu.copyright
    ${quellmar_stage}/licenses/
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/mingw-w64-common/copyright
    ${quellmar_stage}/licenses/mingw-w64-runtime.copyright
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/gcc-mingw-w64-base/copyright
    ${quellmar_stage}/licenses/gcc-runtime.copyright
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/common-licenses/LGPL-2.1 /usr/share/common-licenses/LGPL-3
    /usr/share/common-licenses/GPL-2 /usr/share/common-licenses/GPL-3 ${quellmar_stage}/licenses/
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/windows-zip.sh ${CMAKE_BINARY_DIR}/zip
    ${quellmar_zip_name} ${quellmar_zip}
  DEPENDS quellmar
  COMMENT "Packing ${quellmar_zip_name}.zip"
  VERBATIM)

set(quellmar_msi ${CMAKE_BINARY_DIR}/${quellmar_zip_name}.msi)
add_custom_target(windows_msi
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/windows-msi.sh ${quellmar_stage} ${PROJECT_VERSION} ${quellmar_msi}
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/windows-sign.sh ${quellmar_msi}
  COMMENT "Making ${quellmar_zip_name}.msi"
  VERBATIM)
add_dependencies(windows_msi windows_zip)

if(QUELLMAR_BUILD_TESTS)
  # Installed, started, upgraded and removed under Wine; needs the windows_msi target built.
  add_test(NAME windows_installer_e2e
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/test-windows-installer.sh
      ${quellmar_msi} ${quellmar_stage} ${PROJECT_VERSION})
  set_tests_properties(windows_installer_e2e PROPERTIES
    LABELS e2e TIMEOUT 240 RUN_SERIAL ON SKIP_RETURN_CODE 77)
  add_test(NAME windows_signing
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/test-windows-signing.sh $<TARGET_FILE:quellmar> ${quellmar_msi})
  set_tests_properties(windows_signing PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
