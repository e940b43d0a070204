# Compile and link options for the project's own targets only, carried by an
# interface target so that a parent project's flags stay untouched.
add_library(quellmar_build_options INTERFACE)

target_compile_features(quellmar_build_options INTERFACE cxx_std_20)
target_compile_options(quellmar_build_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
  $<$<BOOL:${QUELLMAR_WARNINGS_AS_ERRORS}>:-Werror>)

# AddressSanitizer (leak checking included) and UndefinedBehaviorSanitizer;
# every undefined-behaviour report stops the program, so no test can pass over one.
if(QUELLMAR_SANITIZE)
  set(quellmar_sanitizer_flags
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(quellmar_build_options INTERFACE ${quellmar_sanitizer_flags})
  target_link_options(quellmar_build_options INTERFACE ${quellmar_sanitizer_flags})
endif()

# Relocations read-only and bound at start, as Debian's hardening asks of programs.
target_link_options(quellmar_build_options INTERFACE -Wl,-z,relro,-z,now)
