# How every target of this project is declared. A target is a folder: all the sources below it belong to it.

set(STORE_SDK_SANITIZERS "" CACHE STRING "Sanitizers to build with, as a value of -fsanitize=")
set(STORE_SDK_ASSET_DIR ${PROJECT_SOURCE_DIR}/assets)
set(CMAKE_CXX_EXTENSIONS OFF)

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

if(STORE_SDK_DEVELOP)
    find_program(CCACHE_PROGRAM ccache)
    if(CCACHE_PROGRAM)
        # With relative paths in its keys, one cache serves every clone.
        set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
                                        ${CCACHE_PROGRAM})
    endif()
    # g++ 12 reports overlapping copies that cannot happen in `"text" + std::string`, hence -Wno-restrict.
    add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wno-missing-field-initializers -Werror
                        $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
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
function(store_sdk_library name)
    add_library(StoreSdk${name} STATIC)
    add_library(StoreSdk::${name} ALIAS StoreSdk${name})
    store_sdk_sources(StoreSdk${name} ${CMAKE_CURRENT_SOURCE_DIR})
    set_target_properties(StoreSdk${name} PROPERTIES EXPORT_NAME ${name} POSITION_INDEPENDENT_CODE ON)
    target_include_directories(StoreSdk${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>)
endfunction()

# Declares a library that only the tests and examples use. Its headers are included by their path in the project.
function(store_sdk_internal_library target folder)
    add_library(${target} STATIC)
    store_sdk_sources(${target} ${folder})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
