find_package(Qt6 REQUIRED COMPONENTS Test)

# Every window test runs on Qt's offscreen platform: no display needed. Under Wine
# no QT_* variable reaches the program, so there the platform is an argument (for
# the tests with a QGuiApplication).
set(quellmar_qt_test_arguments)
if(WIN32)
  set(quellmar_qt_test_arguments -platform offscreen)
endif()
function(quellmar_add_qt_test name)
  add_executable(${name} ${name}.cpp ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE quellmar::ui Qt6::Test quellmar_expected_reports)
  quellmar_use_build_options(${name})
  file(STRINGS ${name}.cpp guiless REGEX "QTEST_GUILESS_MAIN")
  if(guiless)
    add_test(NAME ${name} COMMAND ${name})
  else()
    add_test(NAME ${name} COMMAND ${name} ${quellmar_qt_test_arguments})
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${quellmar_offscreen_environment}" TIMEOUT 300)
endfunction()

# quellmar_add_scaled_test(TEST SCALE): TEST once more at the scale factor SCALE.
function(quellmar_add_scaled_test test scale)
  add_test(NAME ${test}_at_scale_${scale} COMMAND ${test})
  set_tests_properties(${test}_at_scale_${scale} PROPERTIES
    ENVIRONMENT "${quellmar_offscreen_environment};QT_SCALE_FACTOR=${scale}" TIMEOUT 300)
endfunction()

# Font setups as users have them, each a private fontconfig: only AR PL UMing,
# only Noto CJK (what Debian's Chinese desktop task installs), only WenQuanYi,
# all of them, and none that can draw Chinese. (Not on Windows: there Qt's
# offscreen platform under Wine has no fontconfig.)
set(quellmar_font_setups uming noto wqy all none)
set(quellmar_font_setup_dir_uming /usr/share/fonts/truetype/arphic)
set(quellmar_font_setup_dir_noto /usr/share/fonts/opentype/noto)
set(quellmar_font_setup_dir_wqy /usr/share/fonts/truetype/wqy)
set(quellmar_font_setup_dir_all /usr/share/fonts)
set(quellmar_font_setup_dir_none /usr/share/fonts/truetype/dejavu)
set(quellmar_font_setup_conf_dir ${CMAKE_CURRENT_BINARY_DIR}/fonts)
foreach(name IN LISTS quellmar_font_setups)
  file(WRITE ${quellmar_font_setup_conf_dir}/fonts-${name}.conf "<?xml version=\"1.0\"?>
<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">
<fontconfig>
  <dir>${quellmar_font_setup_dir_${name}}</dir>
  <cachedir>${quellmar_font_setup_conf_dir}/fontconfig-cache-${name}</cachedir>
  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>
</fontconfig>
")
endforeach()

# The environment of a test under the font setup NAME.
function(quellmar_font_setup_environment name out)
  set(${out} "${quellmar_offscreen_environment};FONTCONFIG_FILE=${quellmar_font_setup_conf_dir}/fonts-${name}.conf"
    PARENT_SCOPE)
endfunction()

# quellmar_add_font_setup_tests(TEST): TEST holds with every setup that can draw Chinese.
function(quellmar_add_font_setup_tests test)
  foreach(name IN LISTS quellmar_font_setups)
    if(NOT name STREQUAL "none")
      quellmar_font_setup_environment(${name} environment)
      add_test(NAME ${test}_fonts_${name} COMMAND ${test})
      set_tests_properties(${test}_fonts_${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300)
    endif()
  endforeach()
endfunction()
