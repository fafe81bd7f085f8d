# The drawing view component: mapping, rendering, gestures, picking, printing
# and files on top of the element model. QtGui only; no widgets.
set(cadview_dir ${CMAKE_CURRENT_SOURCE_DIR})
add_library(cadview STATIC
  ${cadview_dir}/Canvas.h
  ${cadview_dir}/QtCanvas.cpp
  ${cadview_dir}/RecordingCanvas.cpp
  ${cadview_dir}/ViewMapping.cpp
  ${cadview_dir}/ElementRenderer.cpp
  ${cadview_dir}/CadDrawFMXMain.cpp
  ${cadview_dir}/CadDrawNavigate.cpp
  ${cadview_dir}/CadDrawRender.cpp
  ${cadview_dir}/CadDrawMake.cpp)
# Picking, printing and files each live in their own source.
foreach(part CadDrawPick PickHitTest CadDrawPrint CadDrawFile Printer RecordingPrinter)
  if(EXISTS ${cadview_dir}/${part}.cpp)
    target_sources(cadview PRIVATE ${cadview_dir}/${part}.cpp)
  endif()
endforeach()
# A file appearing in this folder (picking, printing, files) re-runs the configure step.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${cadview_dir})
set_target_properties(cadview PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(cadview PUBLIC ${cadview_dir})
target_link_libraries(cadview PUBLIC geometry cadmodel Qt6::Gui)
if(TARGET cadio)
  target_link_libraries(cadview PUBLIC cadio)
endif()
target_compile_features(cadview PUBLIC cxx_std_20)
