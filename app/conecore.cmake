# The application core: solver, pattern, nesting, job data file, job sheet.
# Plain C++ on the window state; no widgets, so the CLI and the tests use it
# without a display.
add_library(conecore STATIC
  ConeSolver.cpp
  FlatPattern.cpp
  SheetNesting.cpp
  ConeDataFile.cpp
  IniFile.cpp
  SaveCad.cpp
  JobSheet.cpp
)
target_include_directories(conecore PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(conecore PUBLIC cadview geometry parser)
# No Qt classes of its own: keep the Qt code generators away from it.
set_target_properties(conecore PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
