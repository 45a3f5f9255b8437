// The location numbers of the abnormal-end report: every place in the programs that can fail,
// listed once, so that no two places can share a number.
#pragma once

namespace vx {

// Each place with its number: unique in the whole system, at most 6 digits. The kit's places
// use 1000-1999; each program numbers its own from 2000 up (VX3 2xxx, VXMMENU3 3xxx, VXNAVIG3
// 4xxx for the navaid side and 5xxx for the trip side, VXLANNR3 6xxx).
#define VX_LOCATIONS(X)           \
  /* The kit */                   \
  X(kRunWrapper, 1000)            \
  X(kHelpOpen, 1301)              \
  X(kHelpRead, 1302)              \
  X(kSetupOpen, 1501)             \
  X(kSetupLength, 1502)           \
  X(kSetupRead, 1503)             \
  X(kSetupWrite, 1504)            \
  X(kSetupClose, 1505)            \
  X(kSetupDelete, 1506)           \
  X(kHandOverStart, 1601)         \
  /* VX3 */                       \
  X(kControlOpen, 2101)           \
  X(kControlRead, 2103)           \
  X(kControlDelete, 2104)         \
  X(kIntroCheck, 2105)            \
  X(kIntroOpen, 2106)             \
  X(kIntroRead, 2107)             \
  X(kControlClose, 2108)          \
  /* VXMMENU3 */                  \
  X(kPathTestOpen, 3201)          \
  X(kPathTestClose, 3203)         \
  X(kPathTestDelete, 3204)        \
  /* VXNAVIG3: the navaid side */ \
  X(kNavaidOpen, 4101)            \
  X(kNavaidLength, 4102)          \
  X(kNavaidRead, 4103)            \
  X(kNavaidClose, 4104)           \
  X(kNavaidRemoveEmpty, 4105)     \
  X(kNavaidCreateNew, 4106)       \
  X(kNavaidWrite, 4107)           \
  X(kNavaidCommit, 4108)          \
  X(kAddOpenSlot, 4301)           \
  X(kAddCloseSlot, 4302)          \
  X(kChangeMoveSlot, 4303)        \
  X(kDeleteCloseSlot, 4401)       \
  X(kSizeDeleteFile, 4402)        \
  X(kListingOpen, 4501)           \
  X(kListingWrite, 4502)          \
  X(kListingClose, 4503)          \
  /* VXNAVIG3: the trip side */   \
  X(kTripOpen, 5101)              \
  X(kTripLength, 5102)            \
  X(kTripRead, 5103)              \
  X(kTripClose, 5104)             \
  X(kTripRemoveEmpty, 5105)       \
  X(kTripCreateNew, 5106)         \
  X(kTripWrite, 5107)             \
  X(kTripCommit, 5108)            \
  X(kHandOffOpen, 5401)           \
  X(kHandOffLength, 5402)         \
  X(kHandOffRead, 5403)           \
  X(kHandOffClose, 5404)          \
  X(kHandOffRemoveEmpty, 5405)    \
  X(kHandOffCreateNew, 5406)      \
  X(kHandOffWrite, 5407)          \
  X(kHandOffCommit, 5408)         \
  /* VXLANNR3 */                  \
  X(kFlightLogOpen, 6101)         \
  X(kFlightLogRead, 6102)         \
  X(kFlightLogClose, 6103)        \
  X(kFlightLogDelete, 6104)       \
  X(kAltitudePrinterOpen, 6301)   \
  X(kAltitudePrinterWrite, 6302)  \
  X(kAltitudePrinterClose, 6303)  \
  X(kAnalysisPrinterOpen, 6501)   \
  X(kAnalysisPrinterWrite, 6502)  \
  X(kAnalysisPrinterClose, 6503)  \
  X(kFormPrinterOpen, 6601)       \
  X(kFormPrinterWrite, 6602)      \
  X(kFormPrinterClose, 6603)      \
  X(kAircraftLoadOpen, 6701)      \
  X(kAircraftLoadRead, 6702)      \
  X(kAircraftLoadClose, 6703)     \
  X(kAircraftLoadDelete, 6704)    \
  X(kAircraftSaveOpen, 6711)      \
  X(kAircraftSaveRead, 6712)      \
  X(kAircraftSaveClose, 6713)     \
  X(kAircraftSaveDelete, 6714)    \
  X(kAircraftSaveBegin, 6715)     \
  X(kAircraftSaveWrite, 6716)     \
  X(kAircraftSaveCommit, 6717)

enum class Location : int {
#define VX_LOCATION_ENUMERATOR(name, number) name = (number),
  VX_LOCATIONS(VX_LOCATION_ENUMERATOR)
#undef VX_LOCATION_ENUMERATOR
};

// Every place, in the order of the list.
inline constexpr Location kAllLocations[] = {
#define VX_LOCATION_ELEMENT(name, number) Location::name,
    VX_LOCATIONS(VX_LOCATION_ELEMENT)
#undef VX_LOCATION_ELEMENT
};

#undef VX_LOCATIONS

constexpr int number(Location location) {
  return static_cast<int>(location);
}

}  // namespace vx
