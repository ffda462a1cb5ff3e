#pragma once
// A Qt application object for tests, created on first use and kept for the
// whole test program. Tests run on the offscreen platform.

namespace pictavo::test {

// A QGuiApplication (fonts, screens, images) unless an application exists.
void ensureGuiApp();
// A QApplication, for tests that create widgets. Call before anything else
// creates an application object.
void ensureWidgetApp();

}  // namespace pictavo::test
