# Common settings for the project's own targets.

function(q740_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
endfunction()

# q740_library(<name> SOURCES ... [QT <components>] [DEPS <targets>])
# A static library whose headers are included as "<folder>/<File>.h" from the source root. A library
# with Widgets among its Qt components is a widgets library; any other is a core library, which may
# not depend on a widgets one.
#
# The source root itself is no include folder: each library offers only its own headers, through a
# folder of links under the build tree (include/<name>/<folder>/<File>.h). A header is therefore
# found only by the library that lists it and by the libraries that link it, so an include that goes
# up the layers or into a library not linked does not compile. The layer check under tests/layers
# reads the manifest written from the same lists.
function(q740_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;QT;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set(kind core)
  if("Widgets" IN_LIST ARG_QT)
    set(kind ui)
  endif()
  set_target_properties(${name} PROPERTIES Q740_KIND ${kind} Q740_DEPS "${ARG_DEPS}")
  set_property(GLOBAL APPEND PROPERTY Q740_LIBRARIES ${name})

  set(stage ${PROJECT_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${stage})
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(absolute ${source} ABSOLUTE)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${absolute})
    set_property(GLOBAL APPEND PROPERTY Q740_LAYER_FILES "file\t${relative}\t${name}\t${kind}")
    if(source MATCHES "\\.h$")
      get_filename_component(folder ${stage}/${relative} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${absolute} ${stage}/${relative} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${name} PUBLIC ${stage})

  foreach(component IN LISTS ARG_QT)
    target_link_libraries(${name} PUBLIC Qt6::${component})
  endforeach()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  q740_warnings(${name})
endfunction()

# q740_write_layer_manifest(<file> <layers>...)
# Writes the layer check's manifest: the folder layers from the bottom up (folders joined by "+"
# share a layer and do not use each other) and every library source with its library and kind.
function(q740_write_layer_manifest file)
  set(lines "# Written by CMake from the q740_library calls; read by q740-layer-check.\n")
  set(rank 0)
  foreach(layer IN LISTS ARGN)
    string(REPLACE "+" ";" folders ${layer})
    foreach(folder IN LISTS folders)
      string(APPEND lines "layer\t${rank}\t${folder}\n")
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
  # A core library may not depend on a widgets one (checked here, once every library exists).
  get_property(libraries GLOBAL PROPERTY Q740_LIBRARIES)
  foreach(library IN LISTS libraries)
    get_target_property(kind ${library} Q740_KIND)
    get_target_property(deps ${library} Q740_DEPS)
    foreach(dep IN LISTS deps)
      if(kind STREQUAL "core" AND TARGET ${dep})
        get_target_property(dep_kind ${dep} Q740_KIND)
        if(dep_kind STREQUAL "ui")
          message(FATAL_ERROR "${library} is a core library but depends on the widgets library ${dep}")
        endif()
      endif()
    endforeach()
  endforeach()
  get_property(files GLOBAL PROPERTY Q740_LAYER_FILES)
  foreach(entry IN LISTS files)
    string(APPEND lines "${entry}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${lines}")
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
  # One variable only: the discovered tests' properties are written as a flat list, so a second
  # ENVIRONMENT entry would become a property name of its own and the whole line would be dropped.
  # The test main puts the offscreen platform in place itself.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "Q740_TEST_LOOPBACK_ONLY=1")
endfunction()
