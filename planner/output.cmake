# The planner's altitude screen, winds aloft and flight plan display, with their printouts.
set(VX_PLANNER_OUTPUT_SOURCES
)
