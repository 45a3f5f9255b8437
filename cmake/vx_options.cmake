# One place for the language level and warnings of every target.
option(VX_WERROR "Treat warnings as errors" OFF)
option(VX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(VX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Debian's hardening (what dpkg-buildflags gives with hardening=+all): the stack protector,
# fortified string and memory functions where the build optimises, relocations read-only and
# bound at start, position-independent executables. Not in the sanitizer and fuzz builds,
# whose runtimes check the same and do not work with the fortified functions.
if(VX_SANITIZE OR VX_FUZZ)
  set(vx_harden_default OFF)
else()
  set(vx_harden_default ON)
endif()
option(VX_HARDEN "Build with Debian's hardening flags" ${vx_harden_default})
if(VX_HARDEN)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat
                      -Werror=format-security
                      "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

# Every function and object in a section of its own, so that a program's link keeps only what it
# reaches: a smaller file for the kernel to map at each hand-over.
add_compile_options(-ffunction-sections -fdata-sections)

# The warnings of every C++ target. Sign conversions stay off: clang's -Wconversion would add
# them (GCC's does not, in C++), and they are int indices into std::array and std::vector (the
# leg, altitude, item and row numbers the screens count with, each kept in its range) and counts
# and offsets just found non-negative; a cast at each of some two hundred places shows nothing.
set(VX_WARNINGS -Wall -Wextra -Wshadow -Wpedantic -Wconversion -Wno-sign-conversion
                -Wold-style-cast)
if(VX_WERROR)
  list(APPEND VX_WARNINGS -Werror)
endif()

function(vx_set_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE ${VX_WARNINGS})
endfunction()

# The four programs are linked statically (C library, curses and C++ runtime in the file),
# where the build is hardened: an exec then maps one file and runs no dynamic loader, which
# took a third of each hand-over (loading four libraries, resolving their symbols, their page
# faults). The sanitizer and fuzz builds cannot link statically and keep the shared libraries.
if(VX_HARDEN AND NOT VX_SANITIZE AND NOT VX_FUZZ)
  set(vx_static_default ON)
else()
  set(vx_static_default OFF)
endif()
option(VX_STATIC_PROGRAMS "Link the four programs statically" ${vx_static_default})

# What an exec of a tool loads: the C++ runtime is linked in (loading libstdc++ would cost every
# start about a millisecond), and a library the tool does not use (the curses form library that
# comes with the curses package) is not loaded at all; the sections nothing reaches are dropped.
function(vx_link_lean_program target)
  target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--as-needed
                      -Wl,--gc-sections)
endfunction()

# A program of the system: its main() on the terminal backend, built into bin/ beside the
# other three so that each finds the others, and installed with them off the PATH.
function(vx_add_program name main_source library)
  add_executable(${name} ${main_source})
  target_link_libraries(${name} PRIVATE ${library} vx_terminal)
  if(VX_STATIC_PROGRAMS)
    # Still position-independent, with its relocations read-only and bound at start: -static-pie
    # in place of the -pie that CMake would add after it.
    set_property(TARGET ${name} PROPERTY POSITION_INDEPENDENT_CODE)
    target_compile_options(${name} PRIVATE -fPIE)
    target_link_options(${name} PRIVATE -static-pie -Wl,--gc-sections)
  else()
    vx_link_lean_program(${name})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  vx_set_options(${name})
  install(TARGETS ${name} RUNTIME DESTINATION ${VX_INSTALL_PROGRAMS_DIR})
endfunction()
