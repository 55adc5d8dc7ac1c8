# Shared build settings: one static library per source folder, warnings on, one precompiled header.

set(ORVANE_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# The precompiled Qt headers are built once and reused by every target.
add_library(orvane_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(orvane_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network)
target_compile_options(orvane_pch PRIVATE ${ORVANE_WARNINGS})
target_precompile_headers(orvane_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)

function(orvane_use_pch target)
  target_precompile_headers(${target} REUSE_FROM orvane_pch)
endfunction()

# orvane_add_library(<name> SOURCES ... [LIBS ...])
function(orvane_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network ${ARG_LIBS})
  target_compile_options(${name} PRIVATE ${ORVANE_WARNINGS})
  orvane_use_pch(${name})
endfunction()
