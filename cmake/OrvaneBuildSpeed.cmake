# Cold-build cost: less debug information, a faster linker, unity batches.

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

# A target's sources compile while the libraries it links are still being built: no step waits
# for a link it does not use.
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
