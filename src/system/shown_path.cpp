#include "system/shown_path.h"

namespace pictavo {

// Lower-cases the path only where the platform reports Lowered.
QString shownPath(const QString& path) {
    return platformShownPathCase() == ShownPathCase::Lowered ? path.toLower() : path;
}

}  // namespace pictavo
