# The trip side's screens, part of the maintenance program's library.
set(VX_TRIP_SCREEN_SOURCES
  trip/trip_screen.cpp
)
