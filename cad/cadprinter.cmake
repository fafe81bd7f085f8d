# The real printer: QPrinter for the print dialog and PDF files. QtPrintSupport
# brings QtWidgets along, so it is kept out of the view library.
add_library(cadprinter STATIC ${CMAKE_CURRENT_SOURCE_DIR}/QtPrinter.cpp ${CMAKE_CURRENT_SOURCE_DIR}/QtPrinter.h)
set_target_properties(cadprinter PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(cadprinter PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(cadprinter PUBLIC cadview Qt6::PrintSupport)
