# The browser build. The root CMakeLists.txt includes this file when LUMP_WEB
# is on; configure with
#   emcmake cmake -S . -B build-web -DLUMP_WEB=ON -DLUMP_WEB_DEPS="<prefixes>"
# (scripts/web does all of it). The native build never reads this file.

if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "LUMP_WEB needs the emscripten toolchain: configure with "
                      "'emcmake cmake -DLUMP_WEB=ON ...' (or run scripts/web)")
endif()

# The browser runs the game, nothing else: tests and benchmarks are native only.
set(LUMP_BUILD_TESTS OFF)
set(LUMP_BUILD_BENCH OFF)
# Folders that only make sense on the desktop (offline tools, benchmarks).
set(LUMP_WEB_NATIVE_ONLY_FOLDERS tools bench)

# SDL2 and Bullet come from Debian's source packages built by scripts/web-deps,
# never from the host (/usr) and never from emscripten's download-only ports.
set(LUMP_WEB_DEPS "" CACHE STRING "Install prefixes of the libraries built for the web (;-list)")
if(NOT LUMP_WEB_DEPS)
  # A configure of its own (cmake --preset web) asks web-deps, which builds
  # what is missing once and prints the prefixes.
  message(STATUS "Asking scripts/web-deps for the web libraries")
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-deps
                  OUTPUT_VARIABLE deps OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "scripts/web-deps failed: see its messages above")
  endif()
  set(LUMP_WEB_DEPS "${deps}" CACHE STRING "Install prefixes of the libraries built for the web (;-list)" FORCE)
endif()
# The emscripten toolchain searches only below CMAKE_FIND_ROOT_PATH.
list(APPEND CMAKE_FIND_ROOT_PATH ${LUMP_WEB_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${LUMP_WEB_DEPS})
# pkg-config must never answer with the host's packages (their -L/usr/lib
# and native libraries): only emscripten's own (glesv2, egl) and ours (stb).
set(pkg_dirs ${EMSCRIPTEN_SYSROOT}/lib/pkgconfig)
foreach(prefix IN LISTS LUMP_WEB_DEPS)
  list(APPEND pkg_dirs ${prefix}/lib/pkgconfig)
endforeach()
string(REPLACE ";" ":" pkg_dirs "${pkg_dirs}")
# pkg_check_modules keeps its answers in the cache; libraries rebuilt under
# new prefixes must be looked up again.
if(NOT LUMP_WEB_DEPS STREQUAL LUMP_WEB_DEPS_LOOKED_UP)
  get_cmake_property(cached CACHE_VARIABLES)
  foreach(variable IN LISTS cached)
    if(variable MATCHES "^__pkg_config_checked_")
      unset(${variable} CACHE)
    endif()
  endforeach()
  set(LUMP_WEB_DEPS_LOOKED_UP "${LUMP_WEB_DEPS}" CACHE INTERNAL "")
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${pkg_dirs}")
set(ENV{PKG_CONFIG_PATH} "")
# Find modules that differ for the web (cmake/web/Find*.cmake) win over CMake's.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/web)

# C++ exceptions on: the engine reports bad input by throwing. JavaScript-based
# exceptions because the frozen emscripten cache has its C++ library prebuilt
# only that way.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Coroutines: clang 14 compiles the routines' symmetric transfer (an
# await_suspend that returns the next handle) to a guaranteed tail call,
# which WebAssembly has only with its tail-call feature (Chrome 112, Firefox
# 121, Safari 18.2 and later). Its libc++ has them only as
# <experimental/coroutine>, which clang 14 accepts with a deprecation warning
# that says nothing about our code.
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)

# emscripten's optimising link runs node scripts that need Debian's node
# modules; set here so a plain `cmake --build build-web` links too.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")

# emscripten's sysroot carries an SDL2 package file of its own that points at
# the download-only port: name ours explicitly so that one is never picked.
find_path(SDL2_DIR SDL2Config.cmake PATHS ${LUMP_WEB_DEPS} PATH_SUFFIXES lib/cmake/SDL2
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_package(SDL2 REQUIRED CONFIG)
if(NOT TARGET SDL2::SDL2)
  # Only the static library exists for the web; native code names SDL2::SDL2.
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()

# Header-only libraries come from the machine's own Debian packages. Only
# their header folders are staged into the build tree, never /usr/include as a
# whole: its C library headers would shadow emscripten's. Each gets a package
# config of its own so the folders' find_package calls work unchanged.
function(lump_web_header_package package target)
  set(stage ${CMAKE_BINARY_DIR}/web-packages/${package})
  foreach(header IN LISTS ARGN)
    if(NOT EXISTS /usr/include/${header})
      message(FATAL_ERROR "/usr/include/${header} is missing: run scripts/setup")
    endif()
    file(MAKE_DIRECTORY ${stage}/include)
    file(CREATE_LINK /usr/include/${header} ${stage}/include/${header} SYMBOLIC)
  endforeach()
  file(WRITE ${stage}/${package}Config.cmake
    "if(NOT TARGET ${target})\n"
    "  add_library(${target} INTERFACE IMPORTED)\n"
    "  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${stage}/include)\n"
    "endif()\n")
  # The version is the Debian package's.
  file(WRITE ${stage}/${package}ConfigVersion.cmake
    "include(/usr/share/cmake/${package}/${package}ConfigVersion.cmake)\n")
  set(${package}_DIR ${stage} CACHE PATH "Staged ${package} headers for the web" FORCE)
endfunction()
lump_web_header_package(nlohmann_json nlohmann_json::nlohmann_json nlohmann)
lump_web_header_package(CLI11 CLI11::CLI11 CLI)

# OpenAL is built into emscripten (-lopenal, headers in its sysroot). Defining
# the target first lets the platform's find_package(OpenAL) succeed unchanged.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_OPTIONS "-lopenal")
set(OPENAL_LIBRARY openal CACHE STRING "emscripten's built-in OpenAL")
set(OPENAL_INCLUDE_DIR "${EMSCRIPTEN_SYSROOT}/include/AL" CACHE PATH "emscripten's OpenAL headers")

# lump_web_app(TARGET PAGE name)
# Turns an executable into a page: build-web/NAME.html, NAME.js, NAME.wasm
# and NAME.data (assets/ packed, mounted at /assets), with the web app's
# manifest.webmanifest, icons/ and service-worker.js beside them.
function(lump_web_app target)
  cmake_parse_arguments(ARG "" "PAGE" "" ${ARGN})
  if(NOT ARG_PAGE)
    message(FATAL_ERROR "lump_web_app(${target}): name the page with PAGE")
  endif()

  set(shell ${PROJECT_SOURCE_DIR}/platform/app/web/shell.html)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${ARG_PAGE} SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    --shell-file ${shell}
    # Debian's emscripten calls its HTML minifier wrongly (a Python TypeError);
    # our shell is small enough as it is.
    -sMINIFY_HTML=0)
  set(depends ${shell})

  set(assets ${PROJECT_SOURCE_DIR}/assets)
  if(EXISTS ${assets})
    target_link_options(${target} PRIVATE --preload-file ${assets}@/assets)
    # Relink when an asset changes; a new file reruns the configure step.
    file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${assets}/*)
    list(APPEND depends ${asset_files})
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${depends})

  # The installable app: manifest, icons and the service worker of this build.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/platform/app/web
            -DOUTPUT=${CMAKE_BINARY_DIR} -DPAGE=${ARG_PAGE}
            -P ${PROJECT_SOURCE_DIR}/cmake/LumpWebApp.cmake
    COMMENT "Writing the web app's manifest, icons and service worker")
endfunction()
