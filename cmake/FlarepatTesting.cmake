find_package(GTest REQUIRED)
include(GoogleTest)

# flarepat_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable, its cases discovered by CTest. Tests run offscreen,
# and find small golden files through FLAREPAT_FIXTURES.
function(flarepat_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    FLAREPAT_FIXTURES="${FLAREPAT_SOURCE_DIR}/tests/fixtures"
    FLAREPAT_SOURCE_DIR="${FLAREPAT_SOURCE_DIR}")
  target_include_directories(${name} PRIVATE ${FLAREPAT_SOURCE_DIR}/tests/support)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    # One value per property: the discovery splits a list value into separate words.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=0")
endfunction()
