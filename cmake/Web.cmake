# The browser build: WebAssembly + WebGL 2 with emscripten (emcmake cmake ...).
# DUCK_WEB_PREFIX is the library prefix that scripts/web builds from Debian's source
# packages: include/ (SDL2, FreeType, SDL2_ttf, SQLite, Bullet, glm, nlohmann, stb)
# and lib/. Every library and every object is built with -pthread.

set(DUCK_WEB_PREFIX "" CACHE PATH "Libraries built for the web by scripts/web")
option(DUCK_WEB_TESTS "Build the engine and game tests for node" ON)
if(DUCK_WEB_TESTS)
  enable_testing()
endif()
if(NOT DUCK_WEB_PREFIX OR NOT EXISTS ${DUCK_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "DUCK_WEB_PREFIX must name the libraries scripts/web builds")
endif()
set(web_include ${DUCK_WEB_PREFIX}/include)
set(web_lib ${DUCK_WEB_PREFIX}/lib)

add_compile_options(-pthread)
# NOTE: clang 14 over libc++ 13 has coroutines only as <experimental/coroutine>, and warns
# that it will drop them (Engine/Core/Coroutine.h picks <coroutine> where it exists).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-pthread)

function(duck_web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${arg_LIBS}")
  # Their headers are not ours to warn about.
  set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${arg_INCLUDES}")
endfunction()

duck_web_library(Threads::Threads)
duck_web_library(SQLite::SQLite3 INCLUDES ${web_include} LIBS ${web_lib}/libsqlite3.a)
duck_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include})
duck_web_library(glm::glm INCLUDES ${web_include})
duck_web_library(PkgConfig::BULLET INCLUDES ${web_include}/bullet
                 LIBS "${web_lib}/libBulletDynamics.a;${web_lib}/libBulletCollision.a;${web_lib}/libLinearMath.a")
duck_web_library(SDL2::SDL2 INCLUDES ${web_include}/SDL2 LIBS ${web_lib}/libSDL2.a)
duck_web_library(PkgConfig::SDL2TTF INCLUDES ${web_include}/SDL2
                 LIBS "${web_lib}/libSDL2_ttf.a;${web_lib}/libfreetype.a")
duck_web_library(duck_gl)
set(BULLET_INCLUDE_DIRS ${web_include}/bullet)
set(DUCK_STB_INCLUDE_DIR ${web_include}/stb)

set(DUCK_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                   /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

# The page: dist/index.html (web/index.html), index.js, index.wasm, index.worker.js, index.data (fonts).
function(duck_web_targets)
  get_target_property(APP_SOURCES duckhouse SOURCES)
  set(dist ${CMAKE_BINARY_DIR}/dist)
  set(web ${CMAKE_SOURCE_DIR}/web)
  set(preload)
  foreach(font ${DUCK_WEB_FONTS})
    list(APPEND preload "SHELL:--preload-file ${font}@${font}")
  endforeach()
  # NOTE: the page is our own web/index.html beside index.js: emcc's HTML step runs a
  # minifier that Debian's package cannot start.
  set_target_properties(duckhouse PROPERTIES OUTPUT_NAME index SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${dist})
  target_link_options(duckhouse PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sINITIAL_MEMORY=134217728 -sALLOW_MEMORY_GROWTH=1
    # Threads start from a pool made with the page: a thread asked for beyond it would wait
    # for the main thread to yield, which a join never does (a hang). Eight covers the ad
    # worker, the sound worker (alive till exit), the scene loader and the threads the tests
    # start (at most four at once).
    -sPTHREAD_POOL_SIZE=8
    -sEXIT_RUNTIME=0 -sENVIRONMENT=web,worker
    -sEXPORTED_RUNTIME_METHODS=[FS]
    -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
    # SDL's Web Audio device calls these from its JS.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.json
    -lidbfs.js
    ${preload}
    "SHELL:--pre-js ${web}/pre.js")
  set_property(TARGET duckhouse APPEND PROPERTY LINK_DEPENDS ${web}/pre.js)
  # NOTE: most of an object's compile under emcc is reading the standard headers; read once
  # (DUCK_PCH, as scripts/test asks) they take half the CPU time off a clean build
  # (docs/WEB.md). One compile of duck_engine's header (DUCK_PCH_HEADERS) serves the other
  # libraries and the game too, in place of their own.
  if(DUCK_PCH)
    foreach(target duck_game duck_window duckhouse)
      set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS)
      target_precompile_headers(${target} REUSE_FROM duck_engine)
    endforeach()
  endif()
  add_custom_command(TARGET duckhouse POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy ${web}/index.html ${dist}/index.html)

  if(DUCK_WEB_TESTS)
    find_program(NODE node REQUIRED)
    # The engine and game tests and the scenario suite, compiled for node (GoogleTest
    # from Debian's googletest sources, built here with -pthread like everything else).
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
    # A test file's `<Name>Web.cpp` takes its place here, as for the engine's files.
    duck_platform_sources(test_sources ${test_sources})
    # As in the native duck_tests: the window tools and the stand-alone harness programs
    # have mains of their own.
    list(FILTER test_sources EXCLUDE REGEX "/tests/(window|harness)/")
    add_executable(duck_tests_node EXCLUDE_FROM_ALL ${test_sources})
    duck_precompile(duck_tests_node <gtest/gtest.h> <gmock/gmock.h>)
    # NOTE: the test files and GoogleTest compile unoptimised (half the CPU of -O3); the code
    # under test is the page's own -O3 libraries.
    foreach(target duck_tests_node gtest gmock gtest_main)
      target_compile_options(${target} PRIVATE -O0)
    endforeach()
    target_link_libraries(duck_tests_node PRIVATE duck_game gtest gmock gtest_main)
    # NODERAWFS: the tests' temporary folders are the machine's own.
    # NOTE: the node binaries link with -O1 (no whole-module wasm optimisation): they test
    # the code, not its speed, and the -O3 link of each takes minutes on a small machine.
    target_link_options(duck_tests_node PRIVATE -O1 -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                        -sINITIAL_MEMORY=134217728 -sPTHREAD_POOL_SIZE=8 -sEXIT_RUNTIME=1
                        -sEXPORTED_FUNCTIONS=[_main,_malloc,_free] "SHELL:--pre-js ${web}/pre.js")
    # The tests that cannot hold on the web (docs/WEB.md, "Tests"): no fork(); en_GB's
    # two-digit years are glibc's locale data (the browser writes four); no file locks
    # between opens in one process (a second tab is stopped by the page instead); libc++
    # names a file in the way of a folder EEXIST where libstdc++ says ENOTDIR.
    set(web_unit_skipped
        Crashes/CrashChildTest.*
        RegionalSettingsFormat.ReadsTwoDigitYearsOfTheLocale
        SqliteStoreTest.ASecondOpenOfTheFolderIsRefusedUntilTheFirstCloses
        SqliteStoreTest.UnusableFolderGivesOneClearLine)
    list(JOIN web_unit_skipped ":" web_unit_filter)
    add_test(NAME web.unit COMMAND ${NODE}
             $<TARGET_FILE:duck_tests_node> --gtest_brief=1 --gtest_filter=-${web_unit_filter})
    set_tests_properties(web.unit PROPERTIES LABELS web TIMEOUT 300)

    add_executable(duckhouse_node EXCLUDE_FROM_ALL ${APP_SOURCES})
    target_link_libraries(duckhouse_node PRIVATE duck_window)
    if(DUCK_PCH)
      target_precompile_headers(duckhouse_node REUSE_FROM duck_engine)
    endif()
    # (It holds the window front end too, never opened under node.)
    target_link_options(duckhouse_node PRIVATE -O1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                        -sINITIAL_MEMORY=134217728 -sPTHREAD_POOL_SIZE=8 -sEXIT_RUNTIME=1
                        -sEXPORTED_FUNCTIONS=[_main,_malloc,_free] "SHELL:--pre-js ${web}/pre.js")
    file(GLOB scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.scn)
    foreach(scn ${scenarios})
      get_filename_component(name ${scn} NAME_WE)
      add_test(NAME web.scenario.${name} COMMAND ${NODE}
               $<TARGET_FILE:duckhouse_node> --headless --script ${scn})
      set_tests_properties(web.scenario.${name} PROPERTIES LABELS web TIMEOUT 300)
    endforeach()

    set(DUCK_WEB_NODE_PATH "" CACHE PATH "node_modules with playwright-core (scripts/web installs it)")
    add_test(NAME web.browser COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/tests/web/browser.cjs ${dist} ${CMAKE_BINARY_DIR})
    # (Alone: software WebGL beside other tests on a small machine misses its time-outs.)
    set_tests_properties(web.browser PROPERTIES LABELS web TIMEOUT 240 RUN_SERIAL TRUE
                         ENVIRONMENT "NODE_PATH=${DUCK_WEB_NODE_PATH}")
  endif()
endfunction()
