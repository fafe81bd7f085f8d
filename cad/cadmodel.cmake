# The element model and the drawing settings: plain C++, no platform.
add_library(cadmodel STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/CadDrawTypes.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CadDrawSettings.cpp)
target_include_directories(cadmodel PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_features(cadmodel PUBLIC cxx_std_20)
# No Qt in this library: keep the Qt code generators away from it.
set_target_properties(cadmodel PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
