# Shared build settings: one library per source folder (ORVANE_SHARED_LIBS), warnings on, precompiled Qt headers.

include(${CMAKE_CURRENT_LIST_DIR}/OrvaneLayering.cmake)

set(ORVANE_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# Precompiled Qt headers, built once per set of Qt modules and reused by every target of that set
# (a precompiled header is used only where the modules' definitions match): orvane_pch holds Core,
# Gui, Widgets and Network; orvane_pch_widgets Core, Gui and Widgets; orvane_pch_gui Core and Gui;
# orvane_pch_core Core. The tests use orvane_pch_test (tests/CMakeLists.txt), which adds Qt Test.
function(orvane_add_pch name header)
  add_library(${name} STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(${name} PUBLIC ${ARGN})
  target_compile_options(${name} PRIVATE ${ORVANE_WARNINGS})
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/${header})
endfunction()

orvane_add_pch(orvane_pch pch.h Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network)
orvane_add_pch(orvane_pch_widgets pchwidgets.h Qt6::Core Qt6::Gui Qt6::Widgets)
orvane_add_pch(orvane_pch_gui pchgui.h Qt6::Core Qt6::Gui)
orvane_add_pch(orvane_pch_core pchcore.h Qt6::Core)

# orvane_use_pch(<target> [<pch>]): the full set unless a narrower one is named.
function(orvane_use_pch target)
  set(pch orvane_pch)
  if(ARGC GREATER 1)
    set(pch ${ARGV1})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

# orvane_add_library(<name> [KEY_USERS ...] SOURCES ... [LIBS ...] [PUBLIC_LIBS ...] [QT <module> ...])
#   KEY_USERS    the sources that include the key's header (ovactioncanvaslabel.h), directly or through
#                another header: they fill the first unity batches, so that a change to the key
#                recompiles those batches and not every batch holding one of them
#   LIBS         targets only the sources use: linked PRIVATE
#   PUBLIC_LIBS  targets the public headers include: linked PUBLIC
#   QT           the Qt modules the target uses (Core, Gui, Widgets, Network, Sql, ...), linked PUBLIC;
#                without it Core Gui Widgets Network
# The folder is the target's include directory; the target is put under the layering check
# (cmake/OrvaneLayering.cmake).
function(orvane_add_library name)
  cmake_parse_arguments(ARG "" "" "KEY_USERS;SOURCES;LIBS;PUBLIC_LIBS;QT" ${ARGN})
  if(NOT ARG_QT)
    set(ARG_QT Core Gui Widgets Network)
  endif()
  set(qt_targets "")
  foreach(module IN LISTS ARG_QT)
    list(APPEND qt_targets Qt6::${module})
  endforeach()
  add_library(${name} ${ORVANE_LIBRARY_TYPE} ${ARG_KEY_USERS} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${qt_targets} ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_LIBS})
  target_compile_options(${name} PRIVATE ${ORVANE_WARNINGS})
  if("Widgets" IN_LIST ARG_QT AND "Network" IN_LIST ARG_QT)
    orvane_use_pch(${name})
  elseif("Widgets" IN_LIST ARG_QT)
    orvane_use_pch(${name} orvane_pch_widgets)
  elseif("Gui" IN_LIST ARG_QT)
    orvane_use_pch(${name} orvane_pch_gui)
  else()
    orvane_use_pch(${name} orvane_pch_core)
  endif()
  orvane_register_target(${name})
endfunction()

# orvane_copy_resource_folder(<folder> <target> <comment>): copies resources/<folder> to
# <build>/Resources/<folder> whenever a file of it changes. The files are listed in
# resources/<folder>.cmake (as <folder> relative paths in the variable resource_files), so that the build
# never globs; configuring stops when the list and the folder differ.
function(orvane_copy_resource_folder folder target comment)
  set(source ${CMAKE_SOURCE_DIR}/resources/${folder})
  include(${CMAKE_SOURCE_DIR}/resources/${folder}.cmake)
  file(GLOB_RECURSE present RELATIVE ${source} ${source}/*)
  list(SORT present)
  set(listed ${resource_files})
  list(SORT listed)
  if(NOT present STREQUAL listed)
    set(unlisted ${present})
    list(REMOVE_ITEM unlisted ${listed})
    set(missing ${listed})
    list(REMOVE_ITEM missing ${present})
    message(FATAL_ERROR "resources/${folder}.cmake does not list the folder's files."
                        " Not listed: ${unlisted}. Listed but missing: ${missing}.")
  endif()
  list(TRANSFORM listed PREPEND ${source}/)
  set(stamp ${CMAKE_BINARY_DIR}/Resources/${folder}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/Resources/${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${source} ${CMAKE_BINARY_DIR}/Resources/${folder}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${listed} ${CMAKE_SOURCE_DIR}/resources/${folder}.cmake
    COMMENT "${comment}")
  add_custom_target(${target} DEPENDS ${stamp})
endfunction()
