# One static library per source folder; the sources are picked up by glob
# so that adding a module is adding its files.
#
#   tirvo_library(<name> [QT] [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# DEPS are what its headers need; PRIVATE_DEPS only its sources.
function(tirvo_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    add_library(tirvo_${name} INTERFACE)
    target_include_directories(tirvo_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(tirvo_${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(tirvo_${name} STATIC ${srcs} ${hdrs})
  target_include_directories(tirvo_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(tirvo_${name} PUBLIC ${ARG_DEPS})
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(tirvo_${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
  if(ARG_QT)
    tirvo_automoc(tirvo_${name})
    target_link_libraries(tirvo_${name} PUBLIC Qt6::Widgets Qt6::PrintSupport)
    tirvo_qt_pch(tirvo_${name})
  endif()
endfunction()

# moc for a library only where one of its sources declares a class that needs
# it, checked once the folder has added all its sources: a target without one
# would still compile an empty moc unit, which loads the precompiled header.
function(tirvo_automoc target)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL tirvo_automoc_if_needed [[${target}]])")
endfunction()
function(tirvo_automoc_if_needed target)
  get_target_property(srcs ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(src IN LISTS srcs)
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir})
    if(src MATCHES "\\.(h|cpp)$" AND EXISTS ${src})
      file(STRINGS ${src} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(hits)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
        return()
      endif()
    endif()
  endforeach()
endfunction()

# One precompiled Qt header, built once by tirvo_ui and reused by every other
# Qt target (building it per target costs about a minute each).
function(tirvo_qt_pch target)
  if(target STREQUAL "tirvo_ui")
    target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui/qt_pch.h)
  else()
    target_precompile_headers(${target} REUSE_FROM tirvo_ui)
  endif()
endfunction()

# One test executable per folder under tests/, discovered by ctest.
#   tirvo_tests(<folder> [GUI] DEPS <targets>...)
function(tirvo_tests name)
  cmake_parse_arguments(ARG "GUI" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  set_target_properties(test_${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${TIRVO_TEST_UNITY_BATCH})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} tirvo_testsupport GTest::gmock)
  if(ARG_GUI)
    set_target_properties(test_${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(test_${name} PRIVATE tirvo_guitestmain)
    tirvo_qt_pch(test_${name})
  else()
    target_link_libraries(test_${name} PRIVATE tirvo_testmain)
  endif()
  # a test's fixture in an unnamed namespace is right in a source file; the
  # warning only fires because the unity build includes the sources
  target_compile_options(test_${name} PRIVATE -Wno-subobject-linkage)
  # the tests' own code is straight calls and checks: optimising it further
  # costs build time and gains nothing; the code under test keeps its -O2
  target_compile_options(test_${name} PRIVATE ${TIRVO_TEST_OPT})
  # paths come from TestPaths.h; only checkout-independent values go here
  target_compile_definitions(test_${name} PRIVATE TIRVO_VERSION_TEXT="${PROJECT_VERSION}")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  # once the folder's tests (its locale runs too) are known to ctest
  cmake_language(DEFER CALL set_property DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
                 ${CMAKE_SOURCE_DIR}/tests/TestCosts.cmake)
endfunction()

# The tests of a test program that touch numbers, run once more under each
# of the users' desktop locales (scripts/setup.sh generates them). The runs
# are named "<test>@<locale>" and labelled "locale".
#   tirvo_locale_tests(<target> <gtest filter> [LOCALES <locale>...])
set(TIRVO_USER_LOCALES de_DE.UTF-8 de_AT.UTF-8 de_CH.UTF-8 fr_CH.UTF-8 fr_FR.UTF-8 C.UTF-8)
function(tirvo_locale_tests target filter)
  cmake_parse_arguments(ARG "" "" "LOCALES" ${ARGN})
  if(NOT ARG_LOCALES)
    set(ARG_LOCALES ${TIRVO_USER_LOCALES})
  endif()
  foreach(loc ${ARG_LOCALES})
    string(REGEX REPLACE "\\..*$" "" kurz "${loc}")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_SUFFIX "@${kurz}" TEST_FILTER "${filter}"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=${loc};LC_ALL=${loc}" LABELS locale)
  endforeach()
endfunction()

# Sources that include Qt Charts headers: the headers and define for those
# files alone, without the shared precompiled header (whose flags differ).
#   tirvo_use_charts(<source>...)
function(tirvo_use_charts)
  # the module's own header folder; the rest of its list (Qt's root, system
  # folders) is on the command line already and must keep its -isystem place
  get_target_property(inc Qt6::Charts INTERFACE_INCLUDE_DIRECTORIES)
  list(FILTER inc INCLUDE REGEX "QtCharts$")
  foreach(src ${ARGN})
    set_source_files_properties(${src} PROPERTIES
      INCLUDE_DIRECTORIES "${inc}"
      COMPILE_DEFINITIONS "QT_CHARTS_LIB"
      SKIP_PRECOMPILE_HEADERS ON)
  endforeach()
endfunction()
