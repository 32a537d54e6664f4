# The browser build (Emscripten): the libraries come from the prefix scripts/web fills with
# SDL2, SDL2_image, SDL2_ttf, FreeType, Box2D and Bullet built from Debian's sources; OpenAL is
# Emscripten's own (in the browser's audio), HTTP goes through its fetch API. The targets keep
# the desktop names so the engine links the same way on both.
set(PELKIN_WEB_PREFIX "" CACHE PATH "Prefix with the libraries built for the web (scripts/web)")
set(PELKIN_WEB_GENERATED "" CACHE PATH "Generated sounds made by the native sound generator (scripts/web)")
if(NOT PELKIN_WEB_PREFIX OR NOT PELKIN_WEB_GENERATED)
  message(FATAL_ERROR "The web build is configured by scripts/web (PELKIN_WEB_PREFIX, PELKIN_WEB_GENERATED)")
endif()

# The game throws and catches (JSON parsing, file errors): keep C++ exceptions on.
add_compile_options(-fexceptions)
# The sources quiet some GCC warnings by name; Clang does not know all of those names.
add_compile_options(-Wno-unknown-warning-option)
add_link_options(-fexceptions)

find_package(SDL2 REQUIRED CONFIG)
# SDL2_image reads PNG through its built-in stb_image, but its package file asks for libpng all the
# same: an empty PNG::PNG answers that.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)

# Static-only builds export "-static" targets; give them the names the engine links.
foreach(pair "SDL2::SDL2=SDL2::SDL2-static" "SDL2_image::SDL2_image=SDL2_image::SDL2_image-static"
             "SDL2_ttf::SDL2_ttf=SDL2_ttf::SDL2_ttf-static")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 static)
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES ${static})
  endif()
endforeach()

# pelkin_web_interface(NAME [INCLUDE dir] [LINK item...]): an imported target of nothing but flags.
function(pelkin_web_interface name)
  cmake_parse_arguments(ARG "" "INCLUDE" "LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  if(ARG_INCLUDE)
    set_property(TARGET ${name} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}")
  endif()
  if(ARG_LINK)
    set_property(TARGET ${name} PROPERTY INTERFACE_LINK_LIBRARIES ${ARG_LINK})
  endif()
endfunction()
pelkin_web_interface(PkgConfig::BULLET INCLUDE "${PELKIN_WEB_PREFIX}/include/bullet"
  LINK "${PELKIN_WEB_PREFIX}/lib/libBulletDynamics.a" "${PELKIN_WEB_PREFIX}/lib/libBulletCollision.a"
       "${PELKIN_WEB_PREFIX}/lib/libLinearMath.a")
pelkin_web_interface(PkgConfig::STB INCLUDE "${PELKIN_WEB_PREFIX}/include/stb")
pelkin_web_interface(nlohmann_json::nlohmann_json INCLUDE "${PELKIN_WEB_PREFIX}/include")
pelkin_web_interface(OpenAL::OpenAL LINK -lopenal)
pelkin_web_interface(CURL::libcurl LINK -sFETCH=1)
# No fontconfig in the browser: the fonts are packed with the assets. No threads (see http_client).
pelkin_web_interface(Fontconfig::Fontconfig)
pelkin_web_interface(Threads::Threads)

# The sound generator runs natively (scripts/web builds it); its recordings are packed.
function(pelkin_web_generated_sounds)
  add_custom_target(generated_sounds)
endfunction()

# The page's files: the program, and the packed assets, sounds and fonts (Debian's font files)
# in the browser's file system at /assets, /generated and /fonts.
function(pelkin_web_link target)
  set(fonts /usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf
            /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf
            /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
  # SHELL: keeps each flag with its argument (CMake drops repeated options otherwise).
  set(packed "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
             "SHELL:--preload-file ${PELKIN_WEB_GENERATED}/sounds@/generated/sounds"
             "SHELL:--preload-file ${PELKIN_WEB_GENERATED}/music@/generated/music")
  foreach(font ${fonts})
    get_filename_component(file ${font} NAME)
    list(APPEND packed "SHELL:--preload-file ${font}@/fonts/${file}")
  endforeach()
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sFETCH=1 -lidbfs.js -lopenal -sEXIT_RUNTIME=0
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/engine/platform/web/pre.js"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','FS','UTF8ToString']"
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_pelkin_dump','_pelkin_screen_point']"
    ${packed})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/engine/platform/web/pre.js")
endfunction()
