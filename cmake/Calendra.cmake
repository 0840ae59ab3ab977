# calendra_library(name SOURCES... DEPS...): one library target per source folder.
function(calendra_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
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

# Subfolders are added when present, so each folder owns its own CMakeLists.txt.
macro(calendra_add_subdirs)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()

# calendra_folder_library(name DEPS...): a library of every .cpp/.h in the current folder
# (skipped while the folder has no sources yet).
function(calendra_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  if(srcs)
    calendra_library(${name} SOURCES ${srcs} DEPS ${ARG_DEPS})
  endif()
endfunction()

# calendra_folder_tests(DEPS...): one test executable per tst_*.cpp in the current folder.
function(calendra_folder_tests)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support_*.cpp)
  foreach(t ${tests})
    get_filename_component(base ${t} NAME_WE)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" prefix ${rel})
    calendra_test(${prefix}_${base} SOURCES ${t} ${support} DEPS ${ARG_DEPS})
  endforeach()
endfunction()
