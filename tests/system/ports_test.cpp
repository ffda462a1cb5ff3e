// Installing the ports: all or none, and the test fakes that put back what
// was there before.

#include "system/ports.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/forms/screen.h"
#include "core/forms/twips.h"
#include "support/fakes.h"
#include "system/globals.h"
#include "system/program_end.h"

namespace pictavo {
namespace {

// Each case knocks one port out of an otherwise complete set. installPorts must then throw
// invalid_argument whose text names that port, and the set installed before must stay in place.
TEST(PortsTest, ASetWithAMissingPortIsRefusedAndTheInstalledOnesStay) {
    test::FakePorts fakes;
    // Constructing a FakePorts installs its ports, so others is the set in force during the loop.
    // The checks at the end of each pass expect its settings and registry to still be the
    // installed ones.
    test::FakePorts others;
    // This is a copy of the set that others installed, and it is the complete starting point for
    // every case.
    const Ports complete = ports();
    const struct {
        const char* name;
        void (*remove)(Ports&);
    } cases[] = {
        {"settings", [](Ports& p) { p.settings = nullptr; }},
        {"prompts", [](Ports& p) { p.prompts = nullptr; }},
        {"timing", [](Ports& p) { p.timing = nullptr; }},
        {"starter", [](Ports& p) { p.starter = nullptr; }},
        {"drives", [](Ports& p) { p.drives = nullptr; }},
        {"registry", [](Ports& p) { p.registry = nullptr; }},
    };
    for (const auto& c : cases) {
        Ports holed = complete;
        c.remove(holed);
        try {
            installPorts(holed);
            ADD_FAILURE() << "a set without " << c.name << " was installed";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.name), std::string::npos) << error.what();
        }
        EXPECT_EQ(ports().settings, &others.settings) << c.name;
        EXPECT_EQ(ports().registry, &others.registry) << c.name;
    }
}

// No FakePorts is alive in this test, so nothing is installed and ports() must throw logic_error.
TEST(PortsTest, WithoutAnInstallAskingForAPortFails) {
    ASSERT_FALSE(portsInstalled());
    EXPECT_THROW(ports(), std::logic_error);
}

// Fakes nest. Destroying inner brings back outer's ports, and destroying outer leaves none
// installed. It also resets every process-wide value changed inside, including the title, the DPI
// and screen overrides and the program end action.
TEST(PortsTest, FakesPutBackThePortsAndEveryProcessWideValue) {
    const QString titleBefore = AppTitle;
    {
        test::FakePorts outer;
        {
            test::FakePorts inner;
            EXPECT_EQ(ports().timing, &inner.timing);
            AppTitle = "changed";
            CurrentFile = "/x/y.jpg";
            StartedFromSuite = true;
            ViewSeconds = 9;
            NaturalWidth = 1234;
            setLogicalDpiOverride(120);
            setScreenSizeOverride({640, 480});
            SetProgramEndAction([] {});
        }
        EXPECT_EQ(ports().timing, &outer.timing);
    }
    EXPECT_FALSE(portsInstalled());
    EXPECT_EQ(AppTitle, titleBefore);
    EXPECT_TRUE(CurrentFile.isEmpty());
    EXPECT_FALSE(StartedFromSuite);
    EXPECT_EQ(ViewSeconds, 0);
    EXPECT_EQ(NaturalWidth, 0);
    EXPECT_EQ(logicalDpiOverride(), 0);
    EXPECT_FALSE(screenSizeOverride().isValid());
    EXPECT_FALSE(SetProgramEndAction({})) << "the default action is back";
}

}  // namespace
}  // namespace pictavo
