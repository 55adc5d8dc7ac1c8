# The layering check: our targets form a stack and a target links only targets below it.
#   app -> canvas -> deviceview -> actionkey -> {plugin, profile, keyimage} -> OVCommon (+widgets)
#       -> CustomSoftware -> devicecatalogue -> {settings, platform/*, actionrecords}
# At the end of configuring, every registered target's links to other registered targets are read;
# configuring fails on a link to a higher layer or on a cycle. Targets missing from the layer table
# are checked for cycles only. The graph is written to <build>/orvane-link-graph.txt
# (scripts/link-graph.sh prints it).

# Layer of each target named in the stack; a link to a target of the same layer is allowed.
set(ORVANE_LAYERS
  settings=10 ovlibrary=10 desktop=10 webview=10 actionrecords=10 system=10 input=10
  screencapture=10 audiocapture=10 secrets=10
  webengine=12
  devicecatalogue=20
  CustomSoftware=30
  OVCommon=40
  OVCommonWidgets=45 ovstorecache=45 diagnostics=45
  navigation=48
  plugin=50 profile=50 profilearchives=50 keyimage=50 OBSWebSocketPlugin=50 transcode=50
  youtube=55
  macrocodec=50
  actionkey=60
  soundboard=55
  pages=65
  devicemedia=65
  background=65
  deviceshowwidget=66
  ai=63
  editors=65
  screentools=62
  deviceview=70
  multiaction=72
  deviceconnection=75
  canvas=80
  download=84 iconlibrary=84 update=84
  settingswindow=85 actionlibrary=85 profilepanels=85
  inspector=85 store=85 mcp=85
  app=90
  orvane=100 orvane-vemlost=100
)

# orvane_register_target(<name>): puts the target under the layering check.
function(orvane_register_target name)
  set_property(GLOBAL APPEND PROPERTY ORVANE_TARGETS ${name})
endfunction()

function(orvane_layer_of target out)
  set(layer "")
  foreach(entry IN LISTS ORVANE_LAYERS)
    if(entry MATCHES "^${target}=([0-9]+)$")
      set(layer ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# Our targets that target links directly, PUBLIC, PRIVATE or INTERFACE.
function(orvane_direct_links target targets out)
  get_target_property(type ${target} TYPE)
  set(links "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} LINK_LIBRARIES)
    if(own)
      list(APPEND links ${own})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND links ${interface})
  endif()
  set(result "")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
    if(link IN_LIST targets AND NOT link IN_LIST result AND NOT link STREQUAL target)
      list(APPEND result ${link})
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(orvane_check_layering)
  get_property(targets GLOBAL PROPERTY ORVANE_TARGETS)
  list(REMOVE_DUPLICATES targets)
  set(errors "")
  set(graph "")
  foreach(target IN LISTS targets)
    orvane_direct_links(${target} "${targets}" links)
    set(links_${target} "${links}")
    orvane_layer_of(${target} layer)
    string(REPLACE ";" " " shown "${links}")
    string(APPEND graph "${target} -> ${shown}\n")
    if(layer STREQUAL "")
      continue()
    endif()
    foreach(link IN LISTS links)
      orvane_layer_of(${link} link_layer)
      if(NOT link_layer STREQUAL "" AND link_layer GREATER layer)
        string(APPEND errors "  ${target} links ${link}, a layer above it\n")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/orvane-link-graph.txt "${graph}")

  # Peel off targets that link nothing left; what remains holds a cycle.
  set(remaining ${targets})
  set(changed TRUE)
  while(changed)
    set(changed FALSE)
    foreach(target IN LISTS remaining)
      set(open FALSE)
      foreach(link IN LISTS links_${target})
        if(link IN_LIST remaining)
          set(open TRUE)
        endif()
      endforeach()
      if(NOT open)
        list(REMOVE_ITEM remaining ${target})
        set(changed TRUE)
      endif()
    endforeach()
  endwhile()
  if(remaining)
    # Walk links inside the remainder until a target repeats: that stretch is a cycle.
    list(GET remaining 0 current)
    set(path "")
    while(NOT current IN_LIST path)
      list(APPEND path ${current})
      foreach(link IN LISTS links_${current})
        if(link IN_LIST remaining)
          set(current ${link})
          break()
        endif()
      endforeach()
    endwhile()
    list(FIND path ${current} start)
    list(SUBLIST path ${start} -1 cycle)
    list(APPEND cycle ${current})
    string(REPLACE ";" " -> " cycle "${cycle}")
    string(APPEND errors "  link cycle: ${cycle}\n")
  endif()

  if(errors)
    message(FATAL_ERROR "Layering check failed:\n${errors}See cmake/OrvaneLayering.cmake for the stack.")
  endif()
  list(LENGTH targets count)
  message(STATUS "Layering check: ${count} targets, no upward link, no cycle")
endfunction()

# Runs the check once the whole tree has been configured.
function(orvane_defer_layering_check)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL orvane_check_layering)
endfunction()
