# calendra_library(name SOURCES... DEPS...): one library target per source folder.
function(calendra_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY CALENDRA_LIBRARIES ${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# calendra_kind(name SOURCES...): a calendar kind's descriptor library in the kind's own folder:
# widget-free (it links only the descriptor type), and linked into the kinds' registry
# calendra_kinds, whose registry.cpp lists the descriptor (docs/adding-a-kind.md).
function(calendra_kind name)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  calendra_library(${name} SOURCES ${ARG_SOURCES} DEPS calendra_kind)
  target_link_libraries(calendra_kinds PUBLIC ${name})
endfunction()

# calendra_test(name SOURCES... DEPS...): a Qt Test executable run by CTest, headless,
# with a pinned locale and time zone and the shipped copy's location.
function(calendra_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;TZ=UTC;LANG=C.UTF-8;LC_ALL=C.UTF-8;CALENDRA_SHARE=${CALENDRA_SHARE_DIR}")
  if(TARGET calendra_shipped)
    add_dependencies(${name} calendra_shipped)
  endif()
endfunction()

# calendra_subdirs(folders...): adds each listed folder, which must exist, and fails when a
# folder that has a CMakeLists.txt (at the first level, or under platform/) is not listed, so
# that no library or test is left out of the build.
function(calendra_subdirs)
  foreach(dir ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir}: listed folder without a CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
  file(GLOB present RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt ${CMAKE_CURRENT_SOURCE_DIR}/platform/*/CMakeLists.txt)
  foreach(f ${present})
    get_filename_component(dir ${f} DIRECTORY)
    if(NOT dir IN_LIST ARGN)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir} is not listed in ${CMAKE_CURRENT_LIST_FILE}")
    endif()
  endforeach()
endfunction()

# calendra_test_support(name SOURCES... DEPS...): a tests folder's shared fixture code, built once
# for all the folder's tests.
function(calendra_test_support name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests
                                             ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Test ${ARG_DEPS})
endfunction()

# calendra_tests(TESTS tst_a tst_b ... DEPS...): one test per named tst_*.cpp of the current folder,
# named after the folder (tests/platform/db/tst_cursor.cpp is platform_db_tst_cursor).
function(calendra_tests)
  cmake_parse_arguments(ARG "" "" "TESTS;DEPS" ${ARGN})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix ${rel})
  foreach(t ${ARG_TESTS})
    calendra_test(${prefix}_${t} SOURCES ${t}.cpp DEPS ${ARG_DEPS})
  endforeach()
endfunction()

# The libraries a target links, directly or through the calendra libraries it links.
function(_calendra_reachable target out)
  set(seen)
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    get_target_property(libs ${t} LINK_LIBRARIES)
    if(NOT libs)
      continue()
    endif()
    foreach(l ${libs})
      if(TARGET ${l} AND NOT l IN_LIST seen)
        list(APPEND seen ${l})
        if(l MATCHES "^calendra_")
          list(APPEND todo ${l})
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Layers go one way: no library reaches itself through what it links, and the model and engine
# libraries (core, db, report, pdf, calendar, restyle, the kinds' descriptors, the print run) reach
# no widget or printer-dialog code.
function(calendra_check_layers)
  get_property(libraries GLOBAL PROPERTY CALENDRA_LIBRARIES)
  foreach(lib ${libraries})
    _calendra_reachable(${lib} reach)
    if(lib IN_LIST reach)
      message(FATAL_ERROR "Library cycle: ${lib} links itself through ${reach}")
    endif()
  endforeach()
  foreach(lib calendra_core calendra_db calendra_report calendra_pdf calendra_calendar calendra_restyle
              calendra_kind calendra_kinds calendra_printrun)
    if(NOT TARGET ${lib})
      continue()
    endif()
    _calendra_reachable(${lib} reach)
    foreach(ui Qt6::Widgets Qt6::PrintSupport calendra_ui)
      if(ui IN_LIST reach)
        message(FATAL_ERROR "${lib} must not link ${ui} (its widgets belong in a _ui library)")
      endif()
    endforeach()
  endforeach()
endfunction()
