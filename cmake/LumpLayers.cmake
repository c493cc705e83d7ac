# Dependencies run one way: a folder's library links only libraries of lower
# layers, or of its own folder. Checked at every configure, so a link that
# breaks the layering fails the build at once, naming both targets.
#
#   platform/      the engine layer (its folders may link each other)
#   foundation/    the game's generic helpers (with foundation/physics_events)
#   then the game folders, lowest first; folders of one row know nothing of
#   each other:
#     gpu_animation stage ads presentation
#     game_flow victims                       (game_flow/ is the game flow's core)
#     player economy
#     game_flow/level audio                   (the level; the game's sound cues)
#     game                                    (the composition root)
#
# A folder is in the row of the longest entry its path starts with
# (game_flow/level/ is not game_flow/). Executables (the game, tests,
# benchmarks, tools) sit on top and may link anything. A new game folder
# gets its row here, or the configure fails.

set(LUMP_LAYERS
  "platform"
  "foundation"
  "gpu_animation stage ads presentation"
  "game_flow victims"
  "player economy"
  "game_flow/level audio"
  "game")
set(LUMP_LAYER_FREE "tools bench fuzz tests")

# The layer (row number) and the entry (folder) of `dir`; both empty for
# folders whose targets may link anything.
function(lump_layer_of dir outLayer outEntry)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  string(REPLACE " " ";" freeList "${LUMP_LAYER_FREE}")
  foreach(free IN LISTS freeList)
    if(rel MATCHES "^${free}(/|$)")
      set(${outLayer} "" PARENT_SCOPE)
      set(${outEntry} "" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(bestLayer "")
  set(bestEntry "")
  set(index 0)
  foreach(row IN LISTS LUMP_LAYERS)
    string(REPLACE " " ";" entries "${row}")
    foreach(entry IN LISTS entries)
      string(LENGTH "${entry}" length)
      string(LENGTH "${bestEntry}" bestLength)
      if(rel MATCHES "^${entry}(/|$)" AND length GREATER bestLength)
        set(bestLayer ${index})
        set(bestEntry ${entry})
      endif()
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()
  if(bestEntry STREQUAL "")
    message(FATAL_ERROR "${rel}/ has no layer: give it a row in cmake/LumpLayers.cmake")
  endif()
  set(${outLayer} ${bestLayer} PARENT_SCOPE)
  set(${outEntry} ${bestEntry} PARENT_SCOPE)
endfunction()

# Whether a target of `entry` (layer `layer`) may link one of `depEntry`
# (layer `depLayer`): a lower layer always; the same layer only within one
# folder, or anywhere in the engine and foundation layers.
function(lump_link_allowed layer entry depLayer depEntry out)
  if(depLayer LESS layer OR depEntry STREQUAL entry OR (depLayer EQUAL layer AND layer LESS 2))
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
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
      lump_layer_of(${PROJECT_SOURCE_DIR}/${folder} layer entry)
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
        lump_layer_of(${depDir} depLayer depEntry)
        if(depLayer STREQUAL "")
          continue()
        endif()
        lump_link_allowed(${layer} ${entry} ${depLayer} ${depEntry} allowed)
        if(NOT allowed)
          file(RELATIVE_PATH depFolder ${PROJECT_SOURCE_DIR} ${depDir})
          if(depLayer EQUAL layer)
            set(why "a folder of the same layer")
          else()
            set(why "a higher layer")
          endif()
          message(FATAL_ERROR "${target} (${folder}/) links ${dep} (${depFolder}/), which is in "
                              "${why}; dependencies run one way (cmake/LumpLayers.cmake)")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
