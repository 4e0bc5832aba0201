# Run at build time (cmake -P): copies the demo source tree, draws its pictures,
# speaks its narration with espeak-ng (making the mouth-shape track of lines marked
# "lipsync"), encodes its videos with ffmpeg from the frames the art tool drew,
# builds the server folder and verifies it.
# It also draws the built-in sample book's pages into SAMPLE_PAGES.
# Variables: SOURCE, RECIPE, SAMPLE_RECIPE, SAMPLE_PAGES, FONTS, STAGING, SERVER, ART, CONTENT, ESPEAK, FFMPEG.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "demo: failed (${result}): ${command}")
  endif()
endfunction()

file(REMOVE_RECURSE ${STAGING})
file(COPY ${SOURCE}/ DESTINATION ${STAGING})
run(${ART} ${RECIPE} ${FONTS} ${STAGING})
run(${ART} ${SAMPLE_RECIPE} ${FONTS} ${SAMPLE_PAGES})

# Sets `out` to the recipe entry's key, or to `default` when the entry has none.
function(entry_value out entry key default)
  string(JSON value ERROR_VARIABLE missing GET "${entry}" ${key})
  if(missing)
    set(value "${default}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Speaks `text` into the WAV file `wav` in the voice of the entry (en-us by default).
function(speak entry wav text)
  entry_value(voice "${entry}" voice en-us)
  get_filename_component(folder ${wav} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  run(${ESPEAK} -v ${voice} -s 140 -w ${wav} "${text}")
endfunction()

file(READ ${RECIPE} recipe)
string(JSON count LENGTH "${recipe}" narration)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON line GET "${recipe}" narration ${i})
  string(JSON file GET "${line}" file)
  string(JSON text GET "${line}" text)
  speak("${line}" ${STAGING}/${file} "${text}")
  entry_value(lipsync "${line}" lipsync false)
  if(lipsync)
    string(REGEX REPLACE "\\.[^./]*$" ".lipsync.json" track ${STAGING}/${file})
    run(${CONTENT} lipsync ${STAGING}/${file} "${text}" ${track})
  endif()
endforeach()

# Each video: the art tool's frames (and the narration, when it has one) encoded as H.264 and AAC.
string(JSON count ERROR_VARIABLE none LENGTH "${recipe}" videos)
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON video GET "${recipe}" videos ${i})
    string(JSON file GET "${video}" file)
    entry_value(rate "${video}" rate 12)
    entry_value(narration "${video}" narration "")
    set(frames ${STAGING}/${file}.frames)
    set(sound "")
    if(narration)
      speak("${video}" ${frames}/sound.wav "${narration}")
      set(sound -i ${frames}/sound.wav -c:a aac -b:a 48k)
    endif()
    run(${FFMPEG} -nostdin -hide_banner -loglevel error -y -framerate ${rate} -i ${frames}/%04d.png ${sound}
        -c:v libx264 -preset veryfast -crf 26 -pix_fmt yuv420p -g ${rate} ${STAGING}/${file})
    file(REMOVE_RECURSE ${frames})
  endforeach()
endif()

run(${CONTENT} build ${STAGING} ${SERVER} --page-pictures)
run(${CONTENT} verify ${SERVER})
