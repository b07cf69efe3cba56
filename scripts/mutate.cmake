# Included after project() in scripts/mutate's build folder: the sources it
# mutates build on their own, outside the unity batches, so that a mutant
# recompiles one file rather than the thirty-odd around it.
foreach(source IN LISTS TESSARY_MUTATE_ALONE)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endforeach()
# A flipped && or || in a longer chain reads as an unparenthesised mix, which
# the build's -Werror refuses; the mutants are still meant to run.
foreach(source IN LISTS TESSARY_MUTATE_ALONE)
  set_property(SOURCE ${PROJECT_SOURCE_DIR}/${source} APPEND PROPERTY COMPILE_OPTIONS -Wno-parentheses)
endforeach()
