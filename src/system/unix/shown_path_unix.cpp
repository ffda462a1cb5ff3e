/*
 * Paths are shown here with their case exactly as stored on disk.
 */
#include "system/shown_path.h"

namespace pictavo {

ShownPathCase platformShownPathCase() { return ShownPathCase::AsOnDisk; }

}  // namespace pictavo
