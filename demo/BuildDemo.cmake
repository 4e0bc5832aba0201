# Run at build time (cmake -P): copies the demo source tree, draws its pictures,
# speaks its narration with espeak-ng, builds the server folder and verifies it.
# It also draws the built-in sample book's pages into SAMPLE_PAGES.
# Variables: SOURCE, RECIPE, SAMPLE_RECIPE, SAMPLE_PAGES, FONTS, STAGING, SERVER, ART, CONTENT, ESPEAK.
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

file(READ ${RECIPE} recipe)
string(JSON count LENGTH "${recipe}" narration)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON file GET "${recipe}" narration ${i} file)
  string(JSON text GET "${recipe}" narration ${i} text)
  get_filename_component(folder ${STAGING}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  run(${ESPEAK} -v en-us -s 140 -w ${STAGING}/${file} "${text}")
endforeach()

run(${CONTENT} build ${STAGING} ${SERVER} --page-pictures)
run(${CONTENT} verify ${SERVER})
