#pragma once
// Qt's image plug-ins and fonts may be used only once the application object
// has been built: building it sets up the plug-in paths, and a plug-in lookup
// on another thread meanwhile reads them half made. A decode started before
// (the picture named on the command line) holds at the gate until then; our
// own JPEG decoders need neither and go on.
//
// The gate is open unless the program closes it before its start-up.

namespace pictavo {

void closeQtDecoderGate();
void openQtDecoderGate();
// Returns at once while the gate is open, else when it opens.
void waitForQtDecoders();

}  // namespace pictavo
