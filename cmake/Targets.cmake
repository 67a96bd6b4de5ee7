# How every target of this project is declared. A target is a folder: all the sources below it belong to it.

set(STORE_SDK_SANITIZERS "" CACHE STRING "Sanitizers to build with, as a value of -fsanitize=")
set(STORE_SDK_ASSET_DIR ${PROJECT_SOURCE_DIR}/assets)
set(CMAKE_CXX_EXTENSIONS OFF)

include(GNUInstallDirs)
option(STORE_SDK_INSTALL "Make the install rules of the libraries, their headers and assets" ${PROJECT_IS_TOP_LEVEL})
# A game that brings its own port in place of a backend can leave the backend out, and needs none of its libraries.
set(STORE_SDK_BACKENDS curl jni posix sdl CACHE STRING "The backends to build, of curl, jni, posix and sdl")
if(STORE_SDK_DEVELOP)
    foreach(backend IN ITEMS curl jni posix sdl)
        if(NOT backend IN_LIST STORE_SDK_BACKENDS)
            message(FATAL_ERROR "The sandbox, the examples and the tests need every backend, and ${backend} is left out.")
        endif()
    endforeach()
endif()
# Its own folder, since the headers are included as <host/...> and <backends/...>.
set(STORE_SDK_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/StoreSdk)

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

if(STORE_SDK_DEVELOP)
    find_program(CCACHE_PROGRAM ccache)
    if(CCACHE_PROGRAM)
        # With relative paths in its keys, one cache serves every clone.
        set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
                                        ${CCACHE_PROGRAM})
    endif()
    # g++ 12 reports overlapping copies that cannot happen in `"text" + std::string`, hence -Wno-restrict. A designated
    # initialiser names every member that has no default. scripts/package-check builds games with every warning an
    # error, on the headers and, as a subproject, on the libraries' own sources.
    add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endif()

if(STORE_SDK_SANITIZERS)
    add_compile_options(-fsanitize=${STORE_SDK_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${STORE_SDK_SANITIZERS})
endif()

# Gives `target` the sources in and below `folder`.
function(store_sdk_sources target folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    target_sources(${target} PRIVATE ${sources})
    target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

# Declares the library StoreSdk::<name> from the current folder. Its headers are included by their path below src/.
# HEADERS are the ones that a game includes, with all that they include in turn: only those are installed. A BACKEND
# is installed with a file of targets of its own, so that a game loads only the backends that it asks for.
function(store_sdk_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "BACKEND" "" "HEADERS")
    add_library(StoreSdk${name} STATIC)
    add_library(StoreSdk::${name} ALIAS StoreSdk${name})
    store_sdk_sources(StoreSdk${name} ${CMAKE_CURRENT_SOURCE_DIR})
    # The same false alarm of g++ 12, here after the game's flags, which may turn it on before the game adds the library.
    # A name that shadows another is refused in the libraries, as a game may refuse it.
    target_compile_options(StoreSdk${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
                                                   $<$<BOOL:${STORE_SDK_DEVELOP}>:-Wshadow>)
    set_target_properties(StoreSdk${name} PROPERTIES EXPORT_NAME ${name} POSITION_INDEPENDENT_CODE ON)
    target_include_directories(StoreSdk${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>)
    target_sources(StoreSdk${name} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR}/src FILES ${arg_HEADERS})
    if(arg_BACKEND)
        set_property(GLOBAL APPEND PROPERTY STORE_SDK_BACKEND_LIBRARIES ${name})
        set(export StoreSdk${name}Targets)
    else()
        set(export StoreSdkTargets)
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/Dependencies.cmake)
        set_property(GLOBAL APPEND PROPERTY STORE_SDK_DEPENDENCIES ${name} ${CMAKE_CURRENT_SOURCE_DIR}/Dependencies.cmake)
    endif()
    if(STORE_SDK_INSTALL)
        install(TARGETS StoreSdk${name} EXPORT ${export} FILE_SET HEADERS DESTINATION ${STORE_SDK_INCLUDE_DIR}
                INCLUDES DESTINATION ${STORE_SDK_INCLUDE_DIR})
    endif()
endfunction()

# Finds a package that a library needs, the same way in this build and in the installed package. A library's
# Dependencies.cmake holds these calls; in the package's config, a missing package makes the search for StoreSdk fail.
macro(store_sdk_dependency)
    find_package(${ARGN} REQUIRED)
endmacro()

# Finds the pkg-config modules that follow `prefix`, as the imported target PkgConfig::<prefix>.
macro(store_sdk_pkg_dependency prefix)
    pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET GLOBAL ${ARGN})
endmacro()

# Declares a library that only the tests and examples use. Its headers are included by their path in the project.
function(store_sdk_internal_library target folder)
    add_library(${target} STATIC)
    store_sdk_sources(${target} ${folder})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
