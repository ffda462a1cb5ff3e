#pragma once
// The start-marker expansion of expandable registry strings.

#include <QString>

namespace pictavo {

// Replaces a standard-folder marker at the very start of the value (after
// one leading double quote, if there is one) by the folder it stands for.
// At most one marker is replaced; the rest of the text stays as it is.
QString ExpandStartMarker(const QString& value);

}  // namespace pictavo
