# The planner's start-up, flight log file, aircraft file and aircraft screen, in-process.
add_executable(planner_driver_tests
  flight_log_file_test.cpp
  aircraft_file_test.cpp
  startup_test.cpp
  aircraft_screen_test.cpp
  journey_test.cpp
)
target_link_libraries(planner_driver_tests PRIVATE vx_planner vx_journey vx_test_support
                      GTest::gtest_main)
vx_set_options(planner_driver_tests)
gtest_discover_tests(planner_driver_tests TEST_PREFIX "planner_driver.")

# The helper that writes a SKYROUTE.NAV for the terminal test.
add_executable(vx_make_planner_route make_planner_route.cpp)
target_link_libraries(vx_make_planner_route PRIVATE vx_planner_logic)
vx_set_options(vx_make_planner_route)

if(TARGET VXLANNR3 AND TARGET vx_shipped_files)
  add_test(NAME terminal_planner_aircraft
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/terminal_planner_aircraft.sh
            $<TARGET_FILE_DIR:VXLANNR3> ${VX_SHARE_DIR} $<TARGET_FILE:vx_make_planner_route>)
  set_tests_properties(terminal_planner_aircraft PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
endif()

# The planner reads forecast winds from WINDS.TXT alone: it links no GRIB library, so its start
# and hand-overs stay as they are. vxdata does link it, which shows the check can see it.
if(TARGET VXLANNR3 AND TARGET vxdata)
  add_test(NAME planner_driver.links_no_grib_library
    COMMAND sh -c "ldd \"$1\" | grep -q libeccodes && ! ldd \"$2\" | grep -q libeccodes"
            sh $<TARGET_FILE:vxdata> $<TARGET_FILE:VXLANNR3>)
endif()
