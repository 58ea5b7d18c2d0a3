include(GoogleTest)

# Registers the cases of a GoogleTest executable with CTest. Natively each case is a
# test of its own, listed from the executable when ctest starts (PRE_TEST). In the cross
# build every start of an executable is a start of Wine, which costs more than most
# cases take: there the executable runs once, with all its cases.
function(zandrel_add_tests target)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
