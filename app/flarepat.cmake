# The Qt Widgets program. Its window code is a library so that the tests drive
# the same window the program shows.
include(GNUInstallDirs)

add_library(flarepat_window STATIC
  MainUnit.cpp MainUnit.h
  AboutUnit.cpp AboutUnit.h
  CadDrawWidget.cpp CadDrawWidget.h
  DataFileDialogs.cpp DataFileDialogs.h
  LastUnit.cpp LastUnit.h
  MyAppData.cpp MyAppData.h
  regtypes.h
)
target_include_directories(flarepat_window PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(flarepat_window PUBLIC conecore cadprinter Qt6::Widgets Qt6::PrintSupport Qt6::Svg)

# Where an installed program finds its help page, relative to its prefix.
set(FLAREPAT_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/flarepat)
target_compile_definitions(flarepat_window PUBLIC
  FLAREPAT_VERSION="${PROJECT_VERSION}"
  FLAREPAT_DATA_SUBDIR="${FLAREPAT_DATA_SUBDIR}"
  FLAREPAT_RESOURCE_DIR="${FLAREPAT_SOURCE_DIR}/resources")

qt_add_resources(flarepat_window flarepat_pictures
  PREFIX "/"
  BASE ${FLAREPAT_SOURCE_DIR}/resources
  FILES
    ${FLAREPAT_SOURCE_DIR}/resources/dimensions.svg
    ${FLAREPAT_SOURCE_DIR}/resources/star_ring.svg
)

qt_add_executable(flarepat main.cpp)
target_link_libraries(flarepat PRIVATE flarepat_window)

if(APPLE)
  # The help page sits in the bundle's Contents/Resources.
  set(help_page ${FLAREPAT_SOURCE_DIR}/resources/Flarepat.html)
  target_sources(flarepat PRIVATE ${help_page})
  set_source_files_properties(${help_page} PROPERTIES MACOSX_PACKAGE_LOCATION Resources)
  set_target_properties(flarepat PROPERTIES
    MACOSX_BUNDLE TRUE
    MACOSX_BUNDLE_BUNDLE_NAME Flarepat
    MACOSX_BUNDLE_BUNDLE_VERSION ${PROJECT_VERSION}
    MACOSX_BUNDLE_SHORT_VERSION_STRING ${PROJECT_VERSION})
  install(TARGETS flarepat BUNDLE DESTINATION .)
else()
  install(TARGETS flarepat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${FLAREPAT_SOURCE_DIR}/resources/Flarepat.html DESTINATION ${FLAREPAT_DATA_SUBDIR})
endif()
