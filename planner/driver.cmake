# The planner's start-up, files, aircraft screen and computation steps.
set(VX_PLANNER_DRIVER_SOURCES
  planner_program.cpp
  flight_log_file.cpp
  aircraft_file.cpp
  aircraft_screen.cpp
)
