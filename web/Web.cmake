# The web build (emcmake, from scripts/web): the same libraries and executable as the
# desktop, with the browser's GL (WebGL 2 through the GLES 3.0 header) and no loader.
# The cross prefix (SDL2, Bullet, stb, header libraries) comes from scripts/web.

# The prefix's SDL2 headers must win over emscripten's own SDL 1 headers.
set(CMAKE_NO_SYSTEM_FROM_IMPORTED ON)
# The engine throws and catches (scene loading, CLI11): exceptions on, not ignored.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# No libepoxy: engine/render/gl/GlApi.h includes the GLES 3.0 header instead.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
set(TILTRUN_TESTS OFF CACHE BOOL "" FORCE)
set(TILTRUN_BENCH OFF CACHE BOOL "" FORCE)

# Link settings of the web executable; called once the target exists.
function(tiltrun_web_executable target)
  set(web ${PROJECT_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
    -sENVIRONMENT=web,node -sEXIT_RUNTIME=1
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    # The page's hooks (engine/platform/Browser*.cpp), kept though nothing calls them.
    -sEXPORTED_FUNCTIONS=_main,_TiltrunWebBack,_TiltrunWebPosition,_TiltrunWebScreenRect
    # The JS functions emscripten's own SDL2 port would pull in (a list in a file: the
    # command line mangles its '$').
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.json
    --pre-js ${web}/storage.js
    # Scenes, resources, shaders and the UI face, downloaded with the page.
    --preload-file ${TILTRUN_WEB_ASSETS}@/assets)
  # The data file is made at link time: a changed asset links again.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${TILTRUN_WEB_ASSETS}/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/library-funcs.json ${web}/storage.js ${assets})
endfunction()
