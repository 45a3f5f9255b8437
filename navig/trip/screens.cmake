# The trip side's screens, part of the maintenance program's library.
set(VX_TRIP_SCREEN_SOURCES
  trip/trip_display.cpp
  trip/trip_screen.cpp
  trip/trip_handoff.cpp
)
# The trip file: loading, saving, a new file, the steps at program start.
list(APPEND VX_TRIP_SCREEN_SOURCES trip/trip_file.cpp)
