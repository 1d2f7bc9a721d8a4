# The assets of the page's first package, gathered in a folder of their own: all but the sounds
# (a package of their own, fetched after the first frame), with the fonts cut to a tenth of their
# size: every letter of the game's texts, and those of the names a player types in its two
# languages. On the page a name field refuses a letter beyond these, as it refuses any the fonts
# lack; the desktop keeps the whole fonts.
# Run by the build with -DASSETS=<assets> -DOUT=<folder> -DSUBSET=<pyftsubset>.
set(letters
  U+0020-007E U+00A0-017F            # Latin with its European accents
  U+0400-045F U+0490-0491            # Cyrillic
  U+2010-2027 U+2030-203A U+20A0-20BF U+2116 U+2122 U+2190-2193 U+2212 U+221E U+FFFD)
string(REPLACE ";" "," letters "${letters}")

file(REMOVE_RECURSE ${OUT})
file(GLOB entries ${ASSETS}/*)
list(REMOVE_ITEM entries ${ASSETS}/audio)
file(COPY ${entries} DESTINATION ${OUT})
file(GLOB texts ${ASSETS}/lang/*.xml ${ASSETS}/data/*.json)
list(TRANSFORM texts PREPEND --text-file=)
file(GLOB fonts RELATIVE ${ASSETS} ${ASSETS}/fonts/*.ttf)
foreach(font ${fonts})
  execute_process(COMMAND ${SUBSET} ${ASSETS}/${font} --unicodes=${letters} ${texts}
                          --layout-features=* --notdef-outline --output-file=${OUT}/${font}
                  RESULT_VARIABLE failed ERROR_VARIABLE said)
  if(failed)
    message(FATAL_ERROR "${font} could not be cut to the page's letters: ${said}")
  endif()
endforeach()
