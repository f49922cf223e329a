# Each subsystem folder adds its files to one of two pools:
#  - core: platform-free C++ (no Windows header), built natively for the unit tests and into the program;
#  - win:  the Win32 code, built only by the cross configuration.
# The top level turns the pools into the static libraries kestrel_core and kestrel_win.
function(kestrel_core_sources)
  foreach(f ${ARGN})
    set_property(GLOBAL APPEND PROPERTY KESTREL_CORE_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
endfunction()

function(kestrel_win_sources)
  foreach(f ${ARGN})
    set_property(GLOBAL APPEND PROPERTY KESTREL_WIN_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
endfunction()

# Warnings as errors, no exceptions, no RTTI: for our own targets only, not for GoogleTest.
function(kestrel_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Werror
    $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  if(KESTREL_WINDOWS)
    target_compile_definitions(${target} PRIVATE WINVER=0x0500 _WIN32_WINNT=0x0500 _WIN32_IE=0x0500 STRICT)
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()

# The architecture of a Windows build: the 64-bit one exports undecorated names already (no
# stdcall suffix), so its .def files are of their own and dlltool needs no --kill-at.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(KESTREL_DEF_SUFFIX 64)
  set(KESTREL_DLLTOOL x86_64-w64-mingw32-dlltool)
  set(KESTREL_DLLTOOL_FLAGS)
else()
  set(KESTREL_DEF_SUFFIX "")
  set(KESTREL_DLLTOOL i686-w64-mingw32-dlltool)
  set(KESTREL_DLLTOOL_FLAGS -k)
endif()
