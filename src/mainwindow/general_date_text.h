#pragma once
#include <QDateTime>
#include <QString>

namespace pictavo {

// A date and time in the user's regional form: the short date, a space and
// the long time, without a time-zone name.
QString generalDateText(const QDateTime& moment);

// A time format with its time-zone fields removed ("h:mm:ss AP t" gives
// "h:mm:ss AP"); quoted text is kept.
QString withoutTimeZone(const QString& timeFormat);

}  // namespace pictavo
