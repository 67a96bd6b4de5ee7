# What this library's code calls, found alike by the build and by the installed package.
store_sdk_dependency(JNI COMPONENTS JVM)
