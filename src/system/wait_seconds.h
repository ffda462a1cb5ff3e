#pragma once
// Waiting on the clock while the user interface stays responsive.

#include <QtGlobal>

namespace pictavo {

class Timing;

// The start of a wait: the clock's reading rounded to the nearest whole
// second, a half to the even neighbour. Every wait that counts from a whole
// second starts here, so they all round alike.
double waitStart(Timing& clock);

// Waits until the clock reaches the current second, rounded half to even,
// plus the given seconds: between seconds - 1/2 and seconds + 1/2. Events
// run inside the wait. The seconds are read again after every event.
void WaitSeconds(const qint32& seconds);

}  // namespace pictavo
