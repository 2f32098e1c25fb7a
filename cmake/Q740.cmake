# Common settings for the project's own targets.

function(q740_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
endfunction()

# q740_library(<name> SOURCES ... [QT <components>] [DEPS <targets>])
# A static library whose headers are included as "<folder>/<File>.h" from the source root.
function(q740_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;QT;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  foreach(component IN LISTS ARG_QT)
    target_link_libraries(${name} PUBLIC Qt6::${component})
  endforeach()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  q740_warnings(${name})
endfunction()

# q740_test(<name> LABEL <label> SOURCES ... DEPS ...)
# One GoogleTest executable; its cases are discovered when CTest runs.
function(q740_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE q740_test_support ${ARG_DEPS})
  q740_warnings(${name})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;Q740_TEST_LOOPBACK_ONLY=1")
endfunction()
