# vx_library(NAME SOURCES ... DEPS ...): a static library of one engine or game module.
function(vx_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE vx_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# vx_test(NAME SOURCES ... DEPS ... [LABELS ...] [WINDOWED]): one GoogleTest binary registered
# with CTest. WINDOWED tests open a real window under an Xvfb they start themselves: they share
# the "xvfb" lock (never two at once under ctest -j, so no two servers race for one display), and
# leak checking is off for them, since X11, fontconfig, dbus and Mesa keep allocations past exit.
function(vx_test name)
  cmake_parse_arguments(ARG "WINDOWED" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main vx_warnings)
  target_compile_definitions(${name} PRIVATE VX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             VX_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Labels go on the folder (ctest -L); the discovery script would split a list of them.
  set_property(DIRECTORY APPEND PROPERTY LABELS ${ARG_LABELS})
  # The game binaries that tests start write their logs into the build tree, not the user's.
  set(state_env XDG_STATE_HOME=set:${PROJECT_BINARY_DIR}/test-state)
  if(ARG_WINDOWED)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES RESOURCE_LOCK xvfb ENVIRONMENT ASAN_OPTIONS=detect_leaks=0
                                    ENVIRONMENT_MODIFICATION ${state_env})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT_MODIFICATION ${state_env})
  endif()
endfunction()
