# Checks that the libraries the fuzz targets link compile with clang, as
# `make fuzz` builds them: each of their compilations in this build's
# compile_commands.json is run again through clang with -fsyntax-only and the
# fuzz configuration's options. The checks are edges of a small ninja file, so
# a run after a change parses only the batches it touched. The unity batches of
# each library share a precompiled header of the standard and Qt Core headers
# they all include: parsing those was a third to a half of each batch's check.
# Single sources go without it, since the C libraries some of them include
# first define names Qt's headers use.
#
#   cmake -DBUILD_DIR=<build> -DCOMPILER=<the build's compiler> -DCLANG=clang++
#         -DTARGETS=a,b "-DOPTIONS=-x -y" -P check-fuzz-build.cmake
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
set(edges "rule check\n  command = ${clang_program} -Wno-unknown-warning-option $flags ${OPTIONS} $prefix -fsyntax-only -MD -MF $out.d -MT $out $in && touch $out\n  depfile = $out.d\n  deps = gcc\n  description = ${CLANG} -fsyntax-only $in\n")
string(APPEND edges "rule prefix\n  command = ${clang_program} -Wno-unknown-warning-option $flags ${OPTIONS} -x c++-header -MD -MF $out.d -MT $out -o $out $in\n  depfile = $out.d\n  deps = gcc\n  description = ${CLANG} precompiling $in for $out\n")
set(prefix_header ${check_folder}/Prefix.h)
set(prefix_includes optional functional algorithm memory vector array utility cmath QString QStringList QList QHash
  QSet QMap QByteArray QObject QDateTime QTimer QPointer QDir QFile QFileInfo QUrl QVariant QJsonObject QJsonArray
  QJsonDocument QRegularExpression QProcess QLocale QTimeZone QUuid)
set(prefix_text "")
foreach(header ${prefix_includes})
  string(APPEND prefix_text "#include <${header}>\n")
endforeach()
set(prefix_keys "")
set(checked 0)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON command GET "${commands}" ${index} command)
  if(NOT command MATCHES " -o (CMakeFiles/(${target_pattern})\\.dir/[^ ]+) -c ([^ ]+)$")
    continue()
  endif()
  set(object ${CMAKE_MATCH_1})
  set(source ${CMAKE_MATCH_3})
  # moc's output only restates the headers the sources include.
  if(source MATCHES "_autogen/mocs_compilation\\.cpp$")
    continue()
  endif()
  if(NOT command MATCHES "(^|[ ])${compiler_pattern} (.*) -o CMakeFiles/")
    message(FATAL_ERROR "check-fuzz-build: no ${COMPILER} in: ${command}")
  endif()
  string(REPLACE "$" "$$" flags "${CMAKE_MATCH_2}")
  # gcc's garbage collector setting means nothing to clang, which -Werror makes fatal.
  string(REGEX REPLACE " --param=ggc-[^ ]+" "" flags "${flags}")
  string(MAKE_C_IDENTIFIER "${object}" stamp)
  if(source MATCHES "/Unity/unity_[0-9]+_cxx\\.cxx$")
    # One header per set of flags: clang refuses a header built with others.
    string(MD5 prefix_key "${flags}")
    set(prefix_pch prefix_${prefix_key}.pch)
    list(FIND prefix_keys ${prefix_key} known)
    if(known EQUAL -1)
      list(APPEND prefix_keys ${prefix_key})
      string(APPEND edges "build ${prefix_pch}: prefix ${prefix_header}\n  flags = ${flags}\n")
    endif()
    string(APPEND edges "build ${stamp}: check ${source} | ${prefix_pch}\n  flags = ${flags}\n  prefix = -include-pch ${prefix_pch}\n")
  else()
    string(APPEND edges "build ${stamp}: check ${source}\n  flags = ${flags}\n")
  endif()
  math(EXPR checked "${checked} + 1")
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "check-fuzz-build: no compilation of ${TARGETS} in ${BUILD_DIR}/compile_commands.json")
endif()
file(MAKE_DIRECTORY ${check_folder})
# Written only when it changes, so that ninja rebuilds no header for nothing.
file(CONFIGURE OUTPUT ${prefix_header} CONTENT "${prefix_text}")
file(WRITE ${check_folder}/build.ninja "${edges}")

# As many at once as this process may use cores.
execute_process(COMMAND nproc OUTPUT_VARIABLE jobs OUTPUT_STRIP_TRAILING_WHITESPACE)
message(STATUS "check-fuzz-build: ${checked} compilations of ${TARGETS} with ${CLANG}, ${jobs} at once")
execute_process(COMMAND ${ninja_program} -C ${check_folder} -j ${jobs} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "check-fuzz-build: the fuzz configuration does not compile with ${CLANG}")
endif()
