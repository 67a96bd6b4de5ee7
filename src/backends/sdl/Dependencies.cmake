# What this library's code calls, found alike by the build and by the installed package.
store_sdk_pkg_dependency(STORE_SDK_SDL sdl2>=2.0.18 SDL2_ttf>=2.20 SDL2_image>=2.6 freetype2 spng>=0.7 libturbojpeg>=2.1)
store_sdk_dependency(pugixml)
