// What the debugger operations of the run-time manager share: finding the
// value cell a box or a kind names, and changing a cell's type or value from
// the host's side, reporting whether anything could be done.
#pragma once

#include <cstdint>

class kpData;
class kpRunTime;

// The cell of a box: the local boxes of the call (process, depth) for a
// non-zero local flag, else the global boxes, which need no call. Null when
// the call or the box is missing.
kpData* kpFindBoxCell(kpRunTime& run_time, int32_t process, int32_t depth, int32_t box, int32_t local);

// The cell a kind names in the call (process, depth): 1 a local box, 0 a
// global box, -1 the AC; the call is needed for all three. Null otherwise.
kpData* kpFindKindCell(kpRunTime& run_time, int32_t process, int32_t depth, int32_t box, int32_t kind);

// The set-type operation of the cell: 1, or 0 for a type code it ignores
// (only String, Number and Boolean are made) and when it could not be done.
int32_t kpSetCellType(kpData& cell, int32_t type);

// The from-text operation of the cell: 1, or 0 for a null text and for a text
// that cannot be read for the cell's type (a String needs its text between
// double quotes, a Boolean "TRUE" or "FALSE"; Box, Marker, Object, Gaggle and
// empty values take no text). The cell is unchanged then.
int32_t kpSetCellFromText(kpData& cell, const char* text);
