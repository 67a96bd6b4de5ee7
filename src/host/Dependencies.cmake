# What this library's code calls, found alike by the build and by the installed package.
store_sdk_dependency(Threads)
store_sdk_dependency(fmt)
store_sdk_dependency(OpenSSL)
store_sdk_dependency(pugixml)
store_sdk_dependency(simdjson)
store_sdk_pkg_dependency(STORE_SDK_ICU icu-uc)
