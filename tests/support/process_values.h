#pragma once
// Saves every process-wide value a test may change and puts it back at the
// end of the test: the globals, the DPI and screen-size overrides and the
// program-end action. FakePorts holds one, so every test with fakes gets it;
// FakePorts also puts the ports back.

#include <QSize>
#include <functional>
#include <tuple>
#include <type_traits>

#include "system/globals.h"

namespace pictavo::test {

class SavedProcessValues {
public:
    SavedProcessValues();
    ~SavedProcessValues();
    SavedProcessValues(const SavedProcessValues&) = delete;
    SavedProcessValues& operator=(const SavedProcessValues&) = delete;

private:
    template <typename... T>
    static std::tuple<std::decay_t<T>...> copyOf(const std::tuple<T&...>& values) {
        return values;
    }

    decltype(copyOf(allGlobals())) globals_;
    double dpiOverride_;
    QSize screenOverride_;
    std::function<void()> programEnd_;
};

}  // namespace pictavo::test
