#pragma once
// For the start-up benchmark: ends the program right after the main window
// first paints its fitted picture and sends it to the screen, so that timing
// the whole process shows how long a user waits for a file opened from the
// file manager. The moment of that paint goes to the standard error as
// "first paint at N ns" on the monotonic clock (CLOCK_MONOTONIC on Linux):
// the wait without the program's own ending, which the user does not see.
// Asked for by the environment variable PICTAVO_EXIT_AFTER_FIRST_PAINT=1,
// never by the command line, which belongs to the file to open.

#include <QObject>
#include <functional>

namespace pictavo {

class FirstPaintExit : public QObject {
    Q_OBJECT
public:
    // True when the environment asks for it.
    static bool requested();

    // `pictureShown` tells whether the main window's picture box holds a
    // picture; a paint of the empty box does not count.
    explicit FirstPaintExit(std::function<bool()> pictureShown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> pictureShown_;
    bool ending_ = false;
};

}  // namespace pictavo
