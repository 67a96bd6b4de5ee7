# What a game finds of this project: through `find_package(StoreSdk)` once it is installed, or the same variables when
# it adds this project with add_subdirectory.

# The jar comes with the JNI backend.
set(store_sdk_player_jar "")
if(TARGET StoreSdkPlayer)
    get_target_property(store_sdk_player_jar StoreSdkPlayer JAR_FILE)
endif()
if(NOT PROJECT_IS_TOP_LEVEL)
    set(StoreSdk_ASSET_DIR ${STORE_SDK_ASSET_DIR} PARENT_SCOPE)
    set(StoreSdk_PLAYER_JAR ${store_sdk_player_jar} PARENT_SCOPE)
endif()
if(NOT STORE_SDK_INSTALL)
    return()
endif()

include(CMakePackageConfigHelpers)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/StoreSdk)
set(STORE_SDK_INSTALL_ASSET_DIR ${CMAKE_INSTALL_DATADIR}/StoreSdk/assets)
set(STORE_SDK_INSTALL_JAVA_DIR ${CMAKE_INSTALL_DATADIR}/StoreSdk/java)

install(DIRECTORY ${STORE_SDK_ASSET_DIR}/ DESTINATION ${STORE_SDK_INSTALL_ASSET_DIR})
if(store_sdk_player_jar)
    install(FILES ${store_sdk_player_jar} DESTINATION ${STORE_SDK_INSTALL_JAVA_DIR})
endif()

install(EXPORT StoreSdkTargets NAMESPACE StoreSdk:: DESTINATION ${package_dir})
get_property(STORE_SDK_BACKEND_LIBRARIES GLOBAL PROPERTY STORE_SDK_BACKEND_LIBRARIES)
list(JOIN STORE_SDK_BACKEND_LIBRARIES ", " STORE_SDK_BACKEND_NAMES)
foreach(backend IN LISTS STORE_SDK_BACKEND_LIBRARIES)
    install(EXPORT StoreSdk${backend}Targets NAMESPACE StoreSdk:: DESTINATION ${package_dir})
endforeach()
get_property(dependencies GLOBAL PROPERTY STORE_SDK_DEPENDENCIES)
while(dependencies)
    list(POP_FRONT dependencies library file)
    install(FILES ${file} DESTINATION ${package_dir} RENAME StoreSdk${library}Dependencies.cmake)
endwhile()

configure_package_config_file(cmake/StoreSdkConfig.cmake.in StoreSdkConfig.cmake INSTALL_DESTINATION ${package_dir}
                              PATH_VARS STORE_SDK_INSTALL_ASSET_DIR STORE_SDK_INSTALL_JAVA_DIR)
write_basic_package_version_file(StoreSdkConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/StoreSdkConfig.cmake ${PROJECT_BINARY_DIR}/StoreSdkConfigVersion.cmake
        DESTINATION ${package_dir})
