add_executable(navaid_screen_tests
  navig_fixture.cpp
  navaid_screen_test.cpp
  start_up_test.cpp
  file_save_test.cpp
)
target_link_libraries(navaid_screen_tests PRIVATE vx_navig vx_test_support GTest::gtest_main)
vx_set_options(navaid_screen_tests)
gtest_discover_tests(navaid_screen_tests TEST_PREFIX "navaid_screen.")

# The real binaries in a real terminal (tmux); skipped (77) where tmux is not installed.
if(TARGET VXMMENU3 AND TARGET VXNAVIG3 AND TARGET vx_shipped_files)
  add_test(NAME terminal_navaid_screen
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/test_navaid_screen.sh $<TARGET_FILE_DIR:VXNAVIG3>
            ${VX_SHARE_DIR})
  set_tests_properties(terminal_navaid_screen PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90)
endif()
