# Renders the wall print dialog's pictures into the shipped sources folder at build time. The
# sample project comes from calendra_wallsample; the layouts and themes from the
# resources folder, since the shipped copy is assembled after its generators have run.
add_executable(calendra_dialogpictures dialogpictures.cpp dialogpictures.h)
target_link_libraries(calendra_dialogpictures PRIVATE calendra_wallsample)
set(dialogpictures_stamp ${CMAKE_CURRENT_BINARY_DIR}/dialogpictures.stamp)
file(GLOB dialogpictures_layouts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/sources/wall*.layout.json)
add_custom_command(OUTPUT ${dialogpictures_stamp}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:calendra_dialogpictures> ${CMAKE_SOURCE_DIR}/resources ${CALENDRA_SHARE_DIR}/sources
  COMMAND ${CMAKE_COMMAND} -E touch ${dialogpictures_stamp}
  DEPENDS calendra_dialogpictures ${dialogpictures_layouts} ${CMAKE_SOURCE_DIR}/resources/data/csettings.json
  COMMENT "Rendering the wall print dialog's pictures")
add_custom_target(calendra_dialogpictures_render DEPENDS ${dialogpictures_stamp})
add_dependencies(calendra_shipped calendra_dialogpictures_render)
