# qvx_add_test(<name> SOURCES <files...> [LIBS <targets...>] [QTTEST | GUI_MAIN]
#              [COMPILE_ONLY [FAILS_WITH <regex>]])
#
# One way to add a test: GoogleTest programs are discovered case by case, QtTest programs run
# as one test. GUI_MAIN gives a GoogleTest program a main that holds a QGuiApplication, for
# tests that draw with Qt's fonts and pictures. Every test runs on the offscreen platform with a fixed locale and knows where
# the committed fixtures are (QVX_TEST_DATA), where the shared real tables beside the repository
# are (QVX_SHARED_DATA, ../shared/data) and where it may write (QVX_TEST_TMP). A program's
# cases carry its name as their label: `ctest -L '^test_import$'` runs that program's cases.
#
# A COMPILE_ONLY test is the compilation of its sources with the headers LIBS give, when the
# test runs (they are not part of the build): it passes when they compile or, with FAILS_WITH,
# when the compilation fails with a message matching <regex>. Its label is compile-only.
function(qvx_add_test name)
  cmake_parse_arguments(ARG "QTTEST;GUI_MAIN;COMPILE_ONLY" "FAILS_WITH" "SOURCES;LIBS" ${ARGN})
  if(ARG_COMPILE_ONLY)
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --config $<CONFIG>
                     --target ${name})
    # One build at a time in the build folder.
    set_tests_properties(${name} PROPERTIES LABELS compile-only RESOURCE_LOCK build-folder
                                            TIMEOUT 300)
    if(ARG_FAILS_WITH)
      set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${ARG_FAILS_WITH}")
    endif()
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE
    QVX_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    QVX_SHARED_DATA="${PROJECT_SOURCE_DIR}/../shared/data"
    QVX_TEST_TMP="${PROJECT_BINARY_DIR}/test-tmp")
  set(env
    QT_QPA_PLATFORM=offscreen
    LC_ALL=C.UTF-8
    LANG=C.UTF-8
    TZ=UTC
    QT_SCALE_FACTOR=1
    QT_ENABLE_HIGHDPI_SCALING=0
    XDG_RUNTIME_DIR=${PROJECT_BINARY_DIR}/test-tmp/xdg-runtime
    QUORVIX_ROOT=${PROJECT_BINARY_DIR}/test-tmp/no-root-given)
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/test-tmp/xdg-runtime)
  if(ARG_QTTEST)
    target_link_libraries(${name} PRIVATE Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS ${name} TIMEOUT 300)
  else()
    if(ARG_GUI_MAIN)
      # A QGuiApplication around the tests (tests/support/gui_test_main.cpp).
      target_link_libraries(${name} PRIVATE qvx_gui_test_main GTest::gtest GTest::gmock)
    else()
      target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    # The discovered cases get their properties from a file CTest reads after the discovery's:
    # gtest_discover_tests(PROPERTIES) would split the environment's list into separate words.
    set(properties ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
    file(CONFIGURE OUTPUT ${properties} @ONLY CONTENT [[
if(@name@_TESTS)
  set_tests_properties(${@name@_TESTS} PROPERTIES ENVIRONMENT "@env@" LABELS @name@ TIMEOUT 300)
endif()
]])
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${properties})
  endif()
endfunction()

# qvxcore must stay free of Qt: the CLI's headless engine and the tests rely on it.
function(qvx_check_no_qt target)
  # An interface library (the aggregate qvxcore) lists its libraries for its users only.
  get_target_property(libs ${target} LINK_LIBRARIES)
  get_target_property(usage ${target} INTERFACE_LINK_LIBRARIES)
  foreach(lib IN LISTS libs usage)
    if(lib MATCHES "Qt")
      message(FATAL_ERROR "${target} must not link Qt (found ${lib})")
    endif()
  endforeach()
endfunction()
