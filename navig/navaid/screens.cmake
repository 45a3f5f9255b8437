# The navaid side's screens and the program driver, part of the maintenance program's library.
set(VX_NAVAID_SCREEN_SOURCES
  navig_program.cpp
)
