# Read by ctest before the discovered tests. GoogleTest's discovery gives each
# test its rule for a skip, any "[  SKIPPED ]" in the output, which also took a
# parent that failed printing its child's output for skipped. Here the rule is
# replaced as each test is made: a test is skipped only where the test program
# says every test it ran skipped (Support/TestMain.cpp), by its status or its
# last line.
function(set_tests_properties)
  set(code "_set_tests_properties(")
  set(rule "")
  math(EXPR last "${ARGC} - 1")
  foreach(index RANGE ${last})
    set(argument "${ARGV${index}}")
    if(argument STREQUAL [=[\[  SKIPPED \]]=])
      set(argument "Every test of this run skipped[.].?.?$")
      set(rule " SKIP_RETURN_CODE 77")
    endif()
    string(APPEND code " [==[${argument}]==]")
  endforeach()
  cmake_language(EVAL CODE "${code}${rule})")
endfunction()
