# Dependencies run one way: a folder's library links only libraries of its
# own layer or lower ones. Checked at every configure, so a link that breaks
# the layering fails the build at once, naming both targets.
#
#   0 platform/   the engine layer
#   1 foundation/ the game's generic helpers
#   2 the game folders (game_flow, player, victims, ...)
#   3 game/       the composition root, which knows every game folder
#
# Executables (the game, tests, benchmarks, tools) sit on top and may link anything.

function(lump_layer_of dir out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  if(rel MATCHES "^platform(/|$)")
    set(${out} 0 PARENT_SCOPE)
  elseif(rel MATCHES "^foundation(/|$)")
    set(${out} 1 PARENT_SCOPE)
  elseif(rel MATCHES "^game(/|$)")
    set(${out} 3 PARENT_SCOPE)
  elseif(rel MATCHES "^(tools|bench|tests)(/|$)")
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} 2 PARENT_SCOPE)
  endif()
endfunction()

function(lump_check_layers)
  foreach(folder IN LISTS ARGN)
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type STREQUAL "STATIC_LIBRARY")
        continue()
      endif()
      lump_layer_of(${PROJECT_SOURCE_DIR}/${folder} layer)
      if(layer STREQUAL "")
        continue()
      endif()
      get_target_property(links ${target} LINK_LIBRARIES)
      foreach(dep IN LISTS links)
        if(NOT TARGET ${dep})
          continue()
        endif()
        get_target_property(depType ${dep} TYPE)
        get_target_property(depImported ${dep} IMPORTED)
        if(depType STREQUAL "INTERFACE_LIBRARY" OR depType STREQUAL "UNKNOWN_LIBRARY" OR depImported)
          continue()  # third-party libraries, wherever their find module lives (cmake/web)
        endif()
        get_target_property(depDir ${dep} SOURCE_DIR)
        if(NOT depDir MATCHES "^${PROJECT_SOURCE_DIR}")
          continue()  # a third-party target
        endif()
        lump_layer_of(${depDir} depLayer)
        if(NOT depLayer STREQUAL "" AND depLayer GREATER layer)
          message(FATAL_ERROR "${target} (${folder}) links ${dep}, which is in a higher layer; "
                              "dependencies run one way (cmake/LumpLayers.cmake)")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
