# The planner's start-up, files, aircraft screen and computation steps.
set(VX_PLANNER_DRIVER_SOURCES
  planner_program.cpp
)
