add_executable(navaid_commands_tests
  command_fixture.cpp
  navaid_text_test.cpp
  navaid_entry_test.cpp
  navaid_locate_test.cpp
  navaid_listing_test.cpp
  navaid_program_test.cpp
)
target_link_libraries(navaid_commands_tests PRIVATE vx_navig vx_test_support GTest::gtest_main)
vx_set_options(navaid_commands_tests)
gtest_discover_tests(navaid_commands_tests TEST_PREFIX "navaid_commands.")
