# The page the web build makes: gallop.js and gallop.wasm (the game), gallop.data (the assets and
# the fonts, packed), and the shell of web/ beside them.
set(gg_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
# SHELL: keeps each option with its value (CMake would merge the repeated option names).
set(gg_pack "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets")
foreach(font ${gg_fonts})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: make deps installs it")
  endif()
  list(APPEND gg_pack "SHELL:--preload-file ${font}@${font}")
endforeach()

# SDL's audio and callbacks use two helpers of emscripten's (its own SDL port asks for them too); the
# list goes by a file, since the "$" of their names does not survive the generators' quoting.
set(gg_js_helpers ${CMAKE_CURRENT_BINARY_DIR}/js-helpers.json)
file(WRITE ${gg_js_helpers} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

target_link_options(gallop PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINVOKE_RUN=1 -lidbfs.js
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${gg_js_helpers}"
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','ccall','UTF8ToString']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_gg_web_prefs_json','_gg_web_object_local_position','_gg_web_frames','_gg_web_touches','_gg_web_screen']"
  ${gg_pack})
# Relinks when an asset changes.
file(GLOB_RECURSE gg_asset_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
set_property(TARGET gallop APPEND PROPERTY LINK_DEPENDS ${gg_asset_files})

file(GLOB gg_shell_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*)
add_custom_target(web_shell ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${gg_shell_files} ${CMAKE_CURRENT_BINARY_DIR}/
  DEPENDS ${gg_shell_files})
