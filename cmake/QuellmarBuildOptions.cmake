# Compile and link options for the project's own targets only, set on each
# target privately: a parent project's flags stay untouched, and a consumer of
# the static libraries gets none of these (a library's PRIVATE link to an
# interface target would still reach its consumers' link lines).

set(quellmar_warning_flags
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
  $<$<BOOL:${QUELLMAR_WARNINGS_AS_ERRORS}>:-Werror>)

# AddressSanitizer (leak checking included) and UndefinedBehaviorSanitizer;
# every undefined-behaviour report stops the program, so no test can pass over one.
set(quellmar_sanitizer_flags)
if(QUELLMAR_SANITIZE)
  set(quellmar_sanitizer_flags
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
endif()

# With the fuzzers, all the project's code carries libFuzzer's coverage
# instrumentation, not only the fuzz targets' own: the fuzzers see the
# branches of the code they try.
if(QUELLMAR_BUILD_FUZZERS)
  list(APPEND quellmar_sanitizer_flags -fsanitize=fuzzer-no-link)
endif()

# The folders the build ran in stay out of what it makes (debug information,
# __FILE__, and through those the build ID), so that two builds of one commit
# in different folders give the same bytes; the later map wins where the build
# folder is inside the source folder.
set(quellmar_reproducible_flags
  -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
  -ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/)
# A Windows program's header carries the link time unless told not to.
set(quellmar_reproducible_link_flags $<$<PLATFORM_ID:Windows>:-Wl,--no-insert-timestamp>)

# quellmar_use_build_options(TARGET): warnings, C++20 and sanitizers; for a
# program also the link options: on Linux, relocations read-only and bound at
# start, as Debian's hardening asks of programs (ELF only; a Windows program is
# no ELF file).
function(quellmar_use_build_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE
    ${quellmar_warning_flags} ${quellmar_sanitizer_flags} ${quellmar_reproducible_flags})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE ${quellmar_sanitizer_flags} ${quellmar_reproducible_link_flags}
      $<$<PLATFORM_ID:Linux>:-Wl,-z,relro,-z,now>)
  endif()
endfunction()
