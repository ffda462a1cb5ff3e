#pragma once
// Creating a control model with its design name, caption and place.

#include <utility>

#include "core/forms/controls.h"

namespace pictavo {

template <typename T, typename... Args>
T* makeControl(QObject* parent, const QString& name, const QString& caption, TwipsRect rect,
               Args&&... args) {
    T* control = new T(parent, name, rect, std::forward<Args>(args)...);
    control->setCaption(caption);
    return control;
}

inline CommandButton* makeButton(QObject* parent, const QString& name, const QString& caption,
                                 TwipsRect rect) {
    return makeControl<CommandButton>(parent, name, caption, rect);
}

}  // namespace pictavo
