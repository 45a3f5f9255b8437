add_executable(planner_output_tests
  altitude_screen_test.cpp
  winds_screen_test.cpp
  flight_plan_screen_test.cpp
)
target_link_libraries(planner_output_tests PRIVATE vx_planner vx_test_support GTest::gtest_main)
vx_set_options(planner_output_tests)
gtest_discover_tests(planner_output_tests TEST_PREFIX "planner_output.")
