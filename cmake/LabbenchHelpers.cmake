# Small helpers shared by every folder's CMakeLists.txt.

# Warnings for our own targets (not for outside code).
function(lb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
endfunction()

# Adds every direct sub-folder of DIR that has a CMakeLists.txt, in name order,
# so a new module needs no edit of its parent.
function(lb_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${dir}/${child} AND EXISTS ${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# A static library of ours: lb_library(NAME SOURCES ... [LIBS ...] [PRIVATE_LIBS ...])
function(lb_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  lb_warnings(${name})
  lb_module(${name})
endfunction()

# A folder of headers only, as a library of its own that lists them:
# lb_header_library(NAME HEADERS ... [LIBS ...]). Who includes them links it.
function(lb_header_library name)
  cmake_parse_arguments(A "" "" "HEADERS;LIBS" ${ARGN})
  add_library(${name} INTERFACE ${A_HEADERS})
  target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} INTERFACE ${A_LIBS})
  lb_module(${name})
endfunction()

# Enters a target of ours in the module list (lb_library and
# lb_header_library do it for theirs; the program enters itself).
function(lb_module name)
  set_property(GLOBAL APPEND PROPERTY LB_MODULES ${name})
endfunction()

# The module list, written when the build is generated: one line per target
# of ours, its fields split by tabs: name, type, folder of its CMakeLists.txt,
# its sources and its direct links (both ;-lists, as CMake holds them). The
# layering test reads it (LABBENCH_MODULES).
set(LB_MODULE_LIST ${CMAKE_BINARY_DIR}/modules.txt)
function(lb_write_module_list)
  get_property(modules GLOBAL PROPERTY LB_MODULES)
  set(content "")
  foreach(m IN LISTS modules)
    get_target_property(type ${m} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(links INTERFACE_LINK_LIBRARIES)
    else()
      set(links LINK_LIBRARIES)
    endif()
    string(APPEND content "${m}\t${type}\t$<TARGET_PROPERTY:${m},SOURCE_DIR>\t"
                          "$<TARGET_PROPERTY:${m},SOURCES>\t$<TARGET_PROPERTY:${m},${links}>\n")
  endforeach()
  file(GENERATE OUTPUT ${LB_MODULE_LIST} CONTENT "${content}")
endfunction()
# Written once every folder has added its targets and links.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lb_write_module_list)

# The environment every test runs in: no display, no sound card, few GL threads
# so that tests can run side by side.
set(LB_TEST_ENV
  "SDL_VIDEODRIVER=offscreen"
  "SDL_AUDIODRIVER=dummy"
  "LP_NUM_THREADS=2"
  "LABBENCH_APP_DIR=${CMAKE_BINARY_DIR}/app"
  "LABBENCH_BINARY=${CMAKE_BINARY_DIR}/labbench"
  "LABBENCH_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "LABBENCH_MODULES=${LB_MODULE_LIST}")

# A GoogleTest executable: lb_gtest(NAME SOURCES ... LIBS ... [LABELS ...])
function(lb_gtest name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest_main)
  lb_warnings(${name})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  # Test discovery cannot hand a list-valued ENVIRONMENT to each test, so the
  # environment rides on the launcher instead (it also applies to discovery).
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${LB_TEST_ENV}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${A_TIMEOUT})
endfunction()
