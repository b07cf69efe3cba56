# Checks that the fuzz targets build with clang, as `make fuzz` builds them:
# every compilation of the libraries they link, taken from this build's
# compile_commands.json, is parsed again by clang with -fsyntax-only and the
# fuzz configuration's options; then each target's own source is compiled by
# clang and linked, with CMake's link line for it in this build, against the
# libraries this build made, so a target that uses code its libraries lack
# fails here. The checks are edges of a small ninja file, so a run after a
# change redoes only what the change touched.
#
# Each library's compilations share a precompiled header of the standard and
# Qt Core headers they all include, and so do the targets' (with the fuzz
# helpers): parsing those, and instantiating their templates, was most of a
# target's compilation and a third to a half of a batch's parse. A source
# whose first include is a C library's parses without it, since those
# define names Qt's headers use. The targets compile without optimisation
# or the sanitizers' instrumentation; libFuzzer's main links them, and
# nothing runs.
#
#   cmake -DBUILD_DIR=<build> -DCOMPILER=<the build's compiler> -DCLANG=clang++
#         -DTARGETS=a,b "-DOPTIONS=-x -y" -P check-fuzz-build.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable BUILD_DIR COMPILER CLANG TARGETS)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "check-fuzz-build: ${variable} not given")
  endif()
endforeach()
find_program(clang_program ${CLANG})
find_program(ninja_program ninja)
if(NOT clang_program OR NOT ninja_program)
  message(FATAL_ERROR "check-fuzz-build: needs ${CLANG} and ninja (scripts/setup installs both)")
endif()

file(READ ${BUILD_DIR}/compile_commands.json commands)
string(JSON count LENGTH "${commands}")
string(REPLACE "," "|" target_pattern "${TARGETS}")
string(REGEX REPLACE "([.+])" "\\\\\\1" compiler_pattern "${COMPILER}")
set(check_folder ${BUILD_DIR}/fuzz-build-check)
# clang does not know every gcc warning the build names.
set(clang_command "${clang_program} -Wno-unknown-warning-option")
set(edges "rule check\n  command = ${clang_command} $flags ${OPTIONS} $prefix -fsyntax-only -MD -MF $out.d -MT $out $in && touch $out\n  depfile = $out.d\n  deps = gcc\n  description = ${CLANG} -fsyntax-only $in\n")
string(APPEND edges "rule compile\n  command = ${clang_command} $flags -O0 $prefix -MD -MF $out.d -MT $out -c $in -o $out\n  depfile = $out.d\n  deps = gcc\n  description = ${CLANG} -c $in\n")
string(APPEND edges "rule prefix\n  command = ${clang_command} $flags -fpch-instantiate-templates -x c++-header -MD -MF $out.d -MT $out -o $out $in\n  depfile = $out.d\n  deps = gcc\n  description = ${CLANG} precompiling $in for $out\n")
# The program is linked and then removed: only whether it links is kept.
string(APPEND edges "rule link\n  command = cd ${BUILD_DIR} && $link_line && rm $program && touch ${check_folder}/$out\n  description = ${CLANG} linking $out\n")

# The prefix headers, written only when they change, so that ninja rebuilds
# no precompiled header for nothing.
set(common_includes optional functional algorithm memory vector array utility cmath variant QString QStringList
  QList QHash QSet QMap QByteArray QObject QDateTime QTimer QPointer QDir QFile QFileInfo QUrl QVariant QJsonObject
  QJsonArray QJsonDocument QRegularExpression QProcess QLocale QTimeZone QUuid QTemporaryDir)
file(MAKE_DIRECTORY ${check_folder})
foreach(prefix library fuzz)
  set(includes ${common_includes})
  if(prefix STREQUAL "fuzz")
    list(PREPEND includes FuzzTarget.h BusValues.h)
  endif()
  list(TRANSFORM includes REPLACE "(.+)" "#include <\\1>\n")
  list(JOIN includes "" text)
  file(CONFIGURE OUTPUT ${check_folder}/${prefix}-prefix.h CONTENT "${text}")
endforeach()

# The compiler's flags of a compilation, as clang takes them, and the key of
# the precompiled header it may share: its flags less the definitions that
# some sources have of their own.
function(compilation_flags command flags_result key_result)
  if(NOT command MATCHES "(^|[ ])${compiler_pattern} (.*) -o [^ ]+ -c [^ ]+$")
    message(FATAL_ERROR "check-fuzz-build: no ${COMPILER} in: ${command}")
  endif()
  string(REPLACE "$" "$$" flags "${CMAKE_MATCH_2}")
  # gcc's garbage collector setting means nothing to clang, which -Werror makes fatal.
  string(REGEX REPLACE " --param=ggc-[^ ]+" "" flags "${flags}")
  string(REGEX REPLACE " -DTESSARY_[^ ]+" "" shared "${flags}")
  string(MD5 key "${shared}")
  set(${flags_result} "${flags}" PARENT_SCOPE)
  set(${key_result} ${key} PARENT_SCOPE)
endfunction()

# Each compilation, kept until all are read: a header pays only where
# several compilations share it.
set(checks "")
set(programs "")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON command GET "${commands}" ${index} command)
  if(command MATCHES " -o fuzz/CMakeFiles/(fuzz_[A-Za-z0-9_]+)\\.dir/([^ ]+) -c ([^ ]+)$")
    set(program ${CMAKE_MATCH_1})
    set(object fuzz/CMakeFiles/${program}.dir/${CMAKE_MATCH_2})
    set(source ${CMAKE_MATCH_3})
    set(kind fuzz)
  elseif(command MATCHES " -o (CMakeFiles/(${target_pattern})\\.dir/[^ ]+) -c ([^ ]+)$")
    set(object ${CMAKE_MATCH_1})
    set(source ${CMAKE_MATCH_3})
    set(kind library)
    # moc's output only restates the headers the sources include.
    if(source MATCHES "_autogen/mocs_compilation\\.cpp$")
      continue()
    endif()
  else()
    continue()
  endif()
  compilation_flags("${command}" flags key)
  set(key ${kind}_${key})
  file(STRINGS ${source} first_include REGEX "^#include " LIMIT_COUNT 1)
  if(first_include MATCHES "^#include <(gio|glib|libtracker-sparql|libebook|libedataserver|enchant|vips|libav|libsw|tesseract|zbar|pulse|canberra|ddcutil|xkbcommon)")
    set(key "")
  endif()
  if(NOT DEFINED sharing_${key})
    set(sharing_${key} 0)
    set(flags_${key} "${flags}")
  endif()
  math(EXPR sharing_${key} "${sharing_${key}} + 1")
  if(kind STREQUAL "fuzz")
    if(NOT program IN_LIST programs)
      list(APPEND programs ${program})
    endif()
    list(APPEND program_objects_${program} ${object})
    list(APPEND program_sources_${program} ${source})
    list(APPEND program_keys_${program} "${key}")
    list(APPEND program_flags_${program} "${flags}")
  else()
    list(APPEND checks ${index})
    set(check_source_${index} ${source})
    set(check_object_${index} ${object})
    set(check_key_${index} "${key}")
    set(check_flags_${index} "${flags}")
  endif()
endforeach()
if(NOT checks)
  message(FATAL_ERROR "check-fuzz-build: no compilation of ${TARGETS} in ${BUILD_DIR}/compile_commands.json")
endif()
if(NOT programs)
  message(FATAL_ERROR "check-fuzz-build: no fuzz target in ${BUILD_DIR}/compile_commands.json")
endif()

# The precompiled header of a compilation's key, where three or more share it
# (parsing the header costs about as much as two compilations save).
set(headers "")
function(shared_header key flags prefix_result input_result)
  set(${prefix_result} "" PARENT_SCOPE)
  set(${input_result} "" PARENT_SCOPE)
  if(NOT key OR sharing_${key} LESS 3)
    return()
  endif()
  set(pch ${key}.pch)
  if(NOT key IN_LIST headers)
    string(REGEX REPLACE "_.*" "" kind ${key})
    set(header_flags "${flags_${key}}")
    if(kind STREQUAL "library")
      string(APPEND header_flags " ${OPTIONS}")
    else()
      string(APPEND header_flags " -O0")
    endif()
    string(REGEX REPLACE " -DTESSARY_[^ ]+" "" header_flags "${header_flags}")
    string(APPEND edges "build ${pch}: prefix ${kind}-prefix.h\n  flags = ${header_flags}\n")
    set(edges "${edges}" PARENT_SCOPE)
    set(headers ${headers} ${key} PARENT_SCOPE)
  endif()
  set(${prefix_result} "-include-pch ${pch}" PARENT_SCOPE)
  set(${input_result} " | ${pch}" PARENT_SCOPE)
endfunction()

foreach(index ${checks})
  shared_header("${check_key_${index}}" "${check_flags_${index}}" prefix input)
  string(MAKE_C_IDENTIFIER "${check_object_${index}}" stamp)
  string(APPEND edges "build ${stamp}: check ${check_source_${index}}${input}\n  flags = ${check_flags_${index}}\n  prefix = ${prefix}\n")
endforeach()

# Each target's link, as this build would run it, with clang and the check's objects.
set(program_files ${programs})
list(TRANSFORM program_files PREPEND fuzz/)
execute_process(COMMAND ${ninja_program} -C ${BUILD_DIR} -t commands -s ${program_files}
  OUTPUT_VARIABLE links RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "check-fuzz-build: ninja gave no link of the fuzz targets")
endif()
string(REPLACE "\n" ";" links "${links}")
foreach(link ${links})
  if(NOT link MATCHES " -o fuzz/(fuzz_[A-Za-z0-9_]+) ")
    message(FATAL_ERROR "check-fuzz-build: no fuzz target linked by: ${link}")
  endif()
  set(program ${CMAKE_MATCH_1})
  string(REGEX REPLACE "^: && " "" link "${link}")
  string(REGEX REPLACE " && :$" "" link "${link}")
  string(REGEX REPLACE "(^|[ ])${compiler_pattern} " "\\1${clang_program} -fsanitize=fuzzer " link "${link}")
  string(REPLACE " -o fuzz/${program} " " -o ${check_folder}/${program} " link "${link}")
  set(objects "")
  foreach(object source key flags IN ZIP_LISTS program_objects_${program} program_sources_${program}
      program_keys_${program} program_flags_${program})
    shared_header("${key}" "${flags}" prefix input)
    get_filename_component(name ${source} NAME_WE)
    set(checked ${program}_${name}.o)
    string(APPEND edges "build ${checked}: compile ${source}${input}\n  flags = ${flags}\n  prefix = ${prefix}\n")
    string(REPLACE " ${object} " " ${check_folder}/${checked} " link "${link}")
    list(APPEND objects ${checked})
  endforeach()
  string(REPLACE "$" "$$" link "${link}")
  # Linked again when a library it links changes.
  string(REGEX MATCHALL "[^ ]+\\.a( |$)" archives "${link}")
  list(TRANSFORM archives STRIP)
  list(TRANSFORM archives PREPEND ${BUILD_DIR}/)
  list(JOIN archives " " archives)
  list(JOIN objects " " objects)
  string(APPEND edges "build ${program}.linked: link ${objects} | ${archives}\n  link_line = ${link}\n  program = ${check_folder}/${program}\n")
endforeach()
file(WRITE ${check_folder}/build.ninja "${edges}")

list(LENGTH checks check_count)
list(LENGTH programs program_count)
# As many at once as this process may use cores.
execute_process(COMMAND nproc OUTPUT_VARIABLE jobs OUTPUT_STRIP_TRAILING_WHITESPACE)
message(STATUS "check-fuzz-build: ${check_count} compilations of ${TARGETS} and ${program_count} fuzz targets with ${CLANG}, ${jobs} at once")
execute_process(COMMAND ${ninja_program} -C ${check_folder} -j ${jobs} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "check-fuzz-build: the fuzz targets do not build with ${CLANG}")
endif()
