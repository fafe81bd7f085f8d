# Reading and writing drawings: CDL, DXF and IGES. Plain C++, no platform.
add_library(cadio STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/CadFile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CadTextFile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CdlFile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/DxfFile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/IgesFile.cpp)
target_include_directories(cadio PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(cadio PUBLIC geometry cadmodel)
target_compile_features(cadio PUBLIC cxx_std_20)
