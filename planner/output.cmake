# The planner's altitude screen, winds aloft and flight plan display, with their printouts.
set(VX_PLANNER_OUTPUT_SOURCES
  altitude_screen.cpp
  winds_screen.cpp
  forecast_file.cpp
  flight_plan_screen.cpp
)
