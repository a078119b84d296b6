# External libraries, found once and exposed as ext:: targets.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

function(kolta_pkg target)
  pkg_check_modules(${target}_PC REQUIRED IMPORTED_TARGET ${ARGN})
  add_library(ext::${target} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(ext::${target} INTERFACE PkgConfig::${target}_PC)
endfunction()

# The headers of a library found by kolta_pkg, without linking it: for the libraries the
# game opens itself when it first needs them (ext::<target>_headers).
function(kolta_headers target)
  add_library(ext::${target}_headers INTERFACE IMPORTED GLOBAL)
  target_include_directories(ext::${target}_headers INTERFACE ${${target}_PC_INCLUDE_DIRS})
  target_compile_options(ext::${target}_headers INTERFACE ${${target}_PC_CFLAGS_OTHER})
endfunction()

kolta_pkg(sdl2 sdl2)
kolta_pkg(lua lua5.2)
kolta_pkg(pugixml pugixml)
kolta_pkg(zlib zlib)
kolta_pkg(png libpng)
kolta_pkg(jpeg libjpeg)
# The JPEG library is opened when a first JPEG file is read or written (src/framework/image_files/jpeg_library.cpp).
kolta_headers(jpeg)
kolta_pkg(webp libwebp)
# The WebP decoder is opened when a first WebP picture is read (src/framework/image_files/webp_library.cpp).
kolta_headers(webp)
kolta_pkg(vpx vpx)
# The VP8 decoder is opened when a first VP8 video is read (src/framework/video/vpx_library.cpp).
kolta_headers(vpx)
kolta_pkg(theora theoradec)
# The video decoder is opened when a first video is read (src/framework/video/theora_library.cpp):
# its headers only at start, not the drawing library it needs.
kolta_headers(theora)
kolta_pkg(vorbis vorbisfile vorbis ogg)
kolta_pkg(curl libcurl)
# The game opens the HTTP library when it first sends or downloads (src/kolta/http/curl_library.cpp):
# its headers only, not the library and the two dozen it needs, at every start.
kolta_headers(curl)
kolta_pkg(ssl libcrypto)
# The game opens the cryptography library when it first computes a digest (src/crypt/crypto_library.cpp).
kolta_headers(ssl)
kolta_pkg(tls libssl libcrypto)
kolta_pkg(openjp2 libopenjp2)
# The JPEG-2000 decoder is opened when a first such picture is read (src/framework/image_files/openjp2_library.cpp).
kolta_headers(openjp2)
kolta_pkg(lz4 liblz4)
kolta_pkg(freetype freetype2)
kolta_pkg(fontconfig fontconfig)
kolta_pkg(uuid uuid)
kolta_pkg(mpg123 libmpg123)
kolta_pkg(openmpt libopenmpt)
# The module music library is opened when a first module plays (src/framework/sound/openmpt_library.cpp).
kolta_headers(openmpt)
kolta_pkg(vorbisenc vorbisenc)
kolta_pkg(theoraenc theoraenc)

find_package(Boost 1.74 REQUIRED COMPONENTS thread system date_time filesystem)
add_library(ext::boost INTERFACE IMPORTED GLOBAL)
target_link_libraries(ext::boost INTERFACE Boost::boost Boost::thread Boost::system
                      Boost::date_time Boost::filesystem)
target_compile_definitions(ext::boost INTERFACE BOOST_BIND_GLOBAL_PLACEHOLDERS)

# luabind as packaged is built for Lua 5.2 and needs the C++11 switch to link.
kolta_pkg(luabind luabind)
target_link_libraries(ext::luabind INTERFACE ext::lua ext::boost)
target_compile_definitions(ext::luabind INTERFACE LUABIND_USE_CXX11 BOOST_BIND_GLOBAL_PLACEHOLDERS)
# luabind keeps its 16-byte aligned instance records in Lua userdata, which Lua aligns to
# 8 bytes; the sanitizer would stop every bound object there.
if(KOLTA_SANITIZE OR KOLTA_FUZZ)
  target_compile_options(ext::luabind INTERFACE -fno-sanitize=alignment)
endif()

if(KOLTA_TESTS)
  find_package(GTest REQUIRED)
endif()
if(KOLTA_BENCH)
  find_package(benchmark REQUIRED)
endif()
