/*
 * Formats a moment for messages in the system locale: the short date, a space, and the long time
 * format stripped of its unquoted 't' time-zone fields.
 */
#include "mainwindow/general_date_text.h"

#include <QLocale>

namespace pictavo {

QString withoutTimeZone(const QString& timeFormat) {
    QString out;
    bool quoted = false;
    for (QChar c : timeFormat) {
        // Quote marks themselves stay in the output.
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) continue;
        out += c;
    }
    return out.simplified();
}

QString generalDateText(const QDateTime& moment) {
    const QLocale locale = QLocale::system();
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(moment.time(), withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

}  // namespace pictavo
