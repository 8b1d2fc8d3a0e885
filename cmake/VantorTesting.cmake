# Test helpers: one call adds a GoogleTest executable, registers its cases with
# CTest under a label and gives them a clean environment.
find_package(GTest REQUIRED)
include(GoogleTest)

set(VANTOR_CORE_LIBRARIES "" CACHE INTERNAL "")

# vantor_core_library(NAME SOURCES...) adds one Qt-free static library of the
# core; the caller publishes its headers (vantor_expose_headers) and states
# what it links.
function(vantor_core_library name)
  add_library(${name} STATIC ${ARGN})
  set(VANTOR_CORE_LIBRARIES "${VANTOR_CORE_LIBRARIES};${name}" CACHE INTERNAL "")
endfunction()

# vantor_add_test(NAME LABEL label SOURCES ... LIBS ...)
function(vantor_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL core)
  endif()
  add_executable(${name} ${T_SOURCES})
  # Tests are no layer: they may include the helpers of any folder
  # (device/testing/, sim/test_frames.h ...) besides what they link.
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${T_LIBS} vantor_test_support
    GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "LC_ALL=C.UTF-8;${T_ENVIRONMENT}"
    DISCOVERY_TIMEOUT 30)
endfunction()

# vantor_add_benchmark(NAME SOURCES ... LIBS ...)
function(vantor_add_benchmark name)
  if(NOT VANTOR_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  # `make run` installs no benchmark library: the benchmarks are left out then.
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${B_LIBS} vantor_test_support
    benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

find_program(VANTOR_XVFB_RUN xvfb-run)

# vantor_add_ui_test(NAME SOURCES ... LIBS ...): a test that needs a window
# system runs case by case on Qt's offscreen platform, and once more as a
# whole on a real X server (Xvfb, through the xcb platform), where windows
# are mapped, activated and moved by an X server instead of by Qt itself.
function(vantor_add_ui_test name)
  cmake_parse_arguments(U "" "" "SOURCES;LIBS" ${ARGN})
  vantor_add_test(${name} LABEL ui SOURCES ${U_SOURCES} LIBS ${U_LIBS}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(VANTOR_XVFB_RUN)
    add_test(NAME ${name}.xvfb
      COMMAND "${VANTOR_XVFB_RUN}" -a -s "-screen 0 1920x1080x24" $<TARGET_FILE:${name}>)
    # One X server at a time: xvfb-run -a picks its display number racily.
    set_tests_properties(${name}.xvfb PROPERTIES
      LABELS "ui;xvfb"
      RESOURCE_LOCK xvfb_display
      ENVIRONMENT "LC_ALL=C.UTF-8;QT_QPA_PLATFORM=xcb"
      TIMEOUT 600)
  else()
    message(STATUS "xvfb-run not found: ${name} runs on the offscreen platform only "
                    "(scripts/install-deps.sh installs xvfb)")
  endif()
endfunction()

find_program(VANTOR_XVFB Xvfb)
find_program(VANTOR_XDOTOOL xdotool)
find_program(VANTOR_TRAYER trayer)

# vantor_add_e2e_test(NAME SCRIPT): an end-to-end test written in bash on
# tests/e2e/e2e.sh. Each test starts its own Xvfb on a display the server
# picks itself (-displayfd), so these tests run side by side without a lock.
# A failing test leaves a screenshot and the programs' logs in build/e2e/NAME.
function(vantor_add_e2e_test name script)
  if(NOT (VANTOR_XVFB AND VANTOR_XDOTOOL AND VANTOR_TRAYER))
    message(STATUS "Xvfb, xdotool or trayer not found: end-to-end test ${name} is not "
                    "registered (scripts/install-deps.sh installs them)")
    return()
  endif()
  add_test(NAME e2e.${name} COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/${script}")
  set_tests_properties(e2e.${name} PROPERTIES
    LABELS "e2e;xvfb"
    ENVIRONMENT "LC_ALL=C.UTF-8;E2E_BIN=${VANTOR_OUTPUT_DIR};E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e/${name}"
    TIMEOUT 300)
endfunction()

find_program(VANTOR_SWAY sway)
find_program(VANTOR_SWAYMSG swaymsg)
find_program(VANTOR_GRIM grim)
find_program(VANTOR_WTYPE wtype)
find_program(VANTOR_XWAYLAND Xwayland)
find_program(VANTOR_XHOST xhost)

# vantor_add_wayland_test(NAME SCRIPT [PLATFORM...]): an end-to-end test in
# bash on tests/wayland/wayland.sh, under a headless sway of its own,
# registered once per platform (both when none is named): wayland.NAME.wayland
# with Qt on Wayland itself, wayland.NAME.xcb with Qt on sway's Xwayland. A
# failing test leaves a screenshot, sway's tree and the logs in
# build/wayland/NAME-PLATFORM.
function(vantor_add_wayland_test name script)
  set(platforms ${ARGN})
  if(NOT platforms)
    set(platforms wayland xcb)
  endif()
  if(NOT (VANTOR_SWAY AND VANTOR_SWAYMSG AND VANTOR_GRIM AND VANTOR_WTYPE AND VANTOR_XWAYLAND
          AND VANTOR_XHOST AND VANTOR_XDOTOOL AND TARGET vantor-wlseat))
    message(STATUS "sway, swaymsg, grim, wtype, Xwayland, xhost, xdotool or vantor-wlseat not "
                   "found: Wayland end-to-end test ${name} is not registered "
                   "(scripts/install-deps.sh installs them)")
    return()
  endif()
  foreach(platform ${platforms})
    add_test(NAME wayland.${name}.${platform}
      COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/${script}" ${platform})
    set_tests_properties(wayland.${name}.${platform} PROPERTIES
      LABELS "e2e;wayland"
      ENVIRONMENT "LC_ALL=C.UTF-8;E2E_BIN=${VANTOR_OUTPUT_DIR};E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/wayland/${name}-${platform}"
      TIMEOUT 300)
  endforeach()
endfunction()
