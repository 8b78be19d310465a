# Fails when a text a user reads is left untranslated:
#  1. the French catalogue has an unfinished entry, or one whose text is gone from the sources;
#  2. the sources mark a text the catalogue does not have (lupdate run afresh over them finds it new);
#  3. a window text is written as a bare literal, not marked for translation.
# cmake -DSOURCE=<repository> -DLUPDATE=<lupdate> -DWORK=<scratch folder> -P CheckTranslations.cmake
cmake_minimum_required(VERSION 3.25)  # today's policies for the lists
set(ts ${SOURCE}/translations/velkora_fr.ts)
set(problems "")

file(READ ${ts} committed)
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"(unfinished|vanished|obsolete)\"" stale "${committed}")
foreach(entry IN LISTS stale)
    string(REGEX REPLACE "[ \n]+" " " entry "${entry}")
    list(APPEND problems "in translations/velkora_fr.ts: ${entry}")
endforeach()

# lupdate over a copy: what the sources mark that the catalogue lacks comes in unfinished, what it
# has that the sources dropped goes vanished.
file(MAKE_DIRECTORY ${WORK})
file(COPY_FILE ${ts} ${WORK}/check.ts)
execute_process(COMMAND ${LUPDATE} -silent -locations none -source-language en -target-language fr
                        -tr-function-alias translate+=Tr,QT_TRANSLATE_NOOP+=TR_NOOP -extensions cpp,h
                        ${SOURCE}/src -ts ${WORK}/check.ts
                RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(failed)
    message(FATAL_ERROR "lupdate failed: ${out}")
endif()
file(READ ${WORK}/check.ts fresh)
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"(unfinished|vanished|obsolete)\"" stale "${fresh}")
foreach(entry IN LISTS stale)
    string(REGEX REPLACE "[ \n]+" " " entry "${entry}")
    list(APPEND problems "not in step with the sources (run scripts/translations): ${entry}")
endforeach()

# Bare literals handed, first, to what shows text in the windows and the tool's messages. A line that
# must keep a literal says why with "// not translated: …".
set(shows "setText|setToolTip|setWindowTitle|setAccessibleName|setAccessibleDescription|setPlaceholderText|setStatusTip|setTitle|addAction|addMenu|setHorizontalHeaderLabels|setVerticalHeaderLabels|setHeaderLabels|QLabel|QPushButton|QCheckBox|QRadioButton|QGroupBox|QAction|MessageDlg|ShowError|Report|information|warning|critical|question")
file(GLOB_RECURSE windows ${SOURCE}/src/ui/*.cpp ${SOURCE}/src/tool/*.cpp)
foreach(file IN LISTS windows)
    file(STRINGS ${file} lines)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(line MATCHES "not translated:" OR line MATCHES "^[ \t]*//")
            continue()
        endif()
        # A first argument that is a literal with a word in it (units such as "+/- 8g" and the
        # program's name are the same in every language).
        if(line MATCHES "(^|[^A-Za-z_])(${shows})[ \t]*\\([ \t]*(QString(::fromUtf8)?\\()?\"[^\"]*[A-Za-z][A-Za-z][^\"]*\""
           AND NOT CMAKE_MATCH_0 MATCHES "\"(Velkora|VELKORA)\"$")
            file(RELATIVE_PATH relative ${SOURCE} ${file})
            string(STRIP "${line}" line)
            list(APPEND problems "a text not marked for translation at ${relative}:${number}: ${line}")
        endif()
    endforeach()
endforeach()

if(problems)
    list(LENGTH problems count)
    list(JOIN problems "\n  " listed)
    message(FATAL_ERROR "${count} text(s) left untranslated:\n  ${listed}")
endif()
message(STATUS "Every marked text is translated and the catalogue follows the sources.")
