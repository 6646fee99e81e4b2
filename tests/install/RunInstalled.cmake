# cmake -DBUILD_DIR=<build> [-DCONFIG=<cfg>] -P RunInstalled.cmake
# Installs the build into a prefix inside the build folder, moves the prefix out of the
# source and build trees (so nothing there can be found by walking up), then plays from
# yet another folder: a short run, the autopilot through every level, and a screenshot.
cmake_minimum_required(VERSION 3.25)

# A failed check still removes what it put under the temporary folder (a debug install is
# some 300 MB, and a failing run repeated in a loop would fill the disk).
function(fail message)
  if(DEFINED moved)
    file(REMOVE_RECURSE ${moved} ${elsewhere})
  endif()
  message(FATAL_ERROR "${message}")
endfunction()

function(check what)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "" "COMMAND")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=TILTRUN_ASSETS --unset=TILTRUN_FONT ${A_COMMAND}
                  WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("${what}: exit ${rc}\n${out}\n${err}")
  endif()
  set(out "${out}${err}" PARENT_SCOPE)
endfunction()

set(prefix ${BUILD_DIR}/install-test/prefix)
file(REMOVE_RECURSE ${BUILD_DIR}/install-test)
set(config_args "")
if(CONFIG)
  set(config_args --config ${CONFIG})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${config_args}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  fail("cmake --install failed (${rc})")
endif()
foreach(f bin/tiltrun share/tiltrun/assets/build.json share/tiltrun/assets/scenes/Menu.json
          share/tiltrun/assets/shaders/standard.frag share/tiltrun/assets/fonts/DejaVuSans.ttf)
  if(NOT EXISTS ${prefix}/${f})
    fail("the install has no ${f}")
  endif()
endforeach()

# Out of the trees: a fresh folder under the system's temporary folder.
if(DEFINED ENV{TMPDIR})
  set(tmp $ENV{TMPDIR})
else()
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 8 tag)
set(moved ${tmp}/tiltrun-install-${tag})
set(elsewhere ${tmp}/tiltrun-cwd-${tag})
file(MAKE_DIRECTORY ${elsewhere})
file(RENAME ${prefix} ${moved} RESULT renamed)
if(NOT renamed STREQUAL "0")  # another file system: copy, then remove
  file(COPY ${prefix}/ DESTINATION ${moved} USE_SOURCE_PERMISSIONS)
  file(REMOVE_RECURSE ${prefix})
endif()

check("a short headless run" COMMAND ${moved}/bin/tiltrun --headless --frames 60)
check("the build list" COMMAND ${moved}/bin/tiltrun --list-scenes)
if(NOT out STREQUAL "Menu\nf1\nSplash\nmenufree\nload\nfree\n")
  fail("--list-scenes printed:\n${out}")
endif()
check("the autopilot" COMMAND ${moved}/bin/tiltrun --headless --autoplay --prefs ${elsewhere}/prefs)
if(NOT out MATCHES "\"level\":\"Level9\"")
  fail("the autopilot did not reach Level9:\n${out}")
endif()
check("a screenshot" COMMAND ${moved}/bin/tiltrun --headless --scene Menu --frames 3 --width 320 --height 180
                             --screenshot ${elsewhere}/menu.png --prefs ${elsewhere}/prefs)
if(out MATCHES "[Ff]ont")
  fail("the installed game did not find its font:\n${out}")
endif()
if(NOT EXISTS ${elsewhere}/menu.png)
  fail("no screenshot written")
endif()

file(REMOVE_RECURSE ${moved} ${elsewhere} ${BUILD_DIR}/install-test)
