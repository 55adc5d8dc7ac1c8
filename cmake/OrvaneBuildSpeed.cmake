# Cold-build cost: less debug information, a faster linker, unity batches, shared libraries; and the
# link options that keep the start-up of the shared build short.

# RelWithDebInfo and Debug carry -g; a later -g1 or -g0 on the command line takes its place.
if(ORVANE_DEBUG_INFO STREQUAL "lines")
  add_compile_options(-g1)
elseif(ORVANE_DEBUG_INFO STREQUAL "none")
  add_compile_options(-g0)
elseif(NOT ORVANE_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "ORVANE_DEBUG_INFO must be full, lines or none, not '${ORVANE_DEBUG_INFO}'")
endif()

# mold, else lld, else the compiler's default linker.
if(ORVANE_FAST_LINKER)
  include(CheckLinkerFlag)
  foreach(linker mold lld)
    string(TOUPPER ${linker} name)
    check_linker_flag(CXX -fuse-ld=${linker} ORVANE_HAS_${name})
    if(ORVANE_HAS_${name})
      add_link_options(-fuse-ld=${linker})
      message(STATUS "Linking with ${linker}")
      break()
    endif()
  endforeach()
endif()

set(CMAKE_UNITY_BUILD ${ORVANE_UNITY_BUILD})

# A library no symbol is used from is not recorded as needed, so the program does not load (and
# relocate) it at start.
add_link_options(LINKER:--as-needed)

# A target's sources compile while the libraries it links are still being built: no step waits
# for a link it does not use.
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# Our libraries as shared libraries: each executable links a few small files instead of copying
# every object it uses, and a change inside one library relinks that library only.
if(ORVANE_SHARED_LIBS)
  set(ORVANE_LIBRARY_TYPE SHARED)
  # Start-up cost of the program's ~45 libraries: a call inside one library binds to its own
  # function at link time instead of a symbol look-up through every loaded library at start.
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-Bsymbolic-functions")
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
else()
  set(ORVANE_LIBRARY_TYPE STATIC)
endif()
