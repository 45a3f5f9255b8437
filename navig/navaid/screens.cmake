# The navaid side's screens and the program driver, part of the maintenance program's library.
set(VX_NAVAID_SCREEN_SOURCES
  navaid/maintenance_program.cpp
  navaid/navaid_file.cpp
  navaid/navaid_screen.cpp
)
# The field texts, the add, change, locate, delete and file-size commands, and the listing.
list(APPEND VX_NAVAID_SCREEN_SOURCES
  navaid/navaid_text.cpp
  navaid/navaid_entry.cpp
  navaid/navaid_locate.cpp
  navaid/navaid_listing.cpp
)
