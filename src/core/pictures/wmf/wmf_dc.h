#pragma once
// The device context a metafile draws with, and the stack of SaveDC copies.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRegion>
#include <optional>
#include <vector>

#include "core/pictures/wmf/wmf_mapping.h"
#include "core/pictures/wmf/wmf_object_table.h"

namespace pictavo::wmf::detail {

// Background modes, fill modes, stretch modes.
inline constexpr int TRANSPARENT = 1, OPAQUE = 2;
inline constexpr int ALTERNATE = 1, WINDING = 2;
inline constexpr int HALFTONE = 4;

struct Dc {
    Mapping mapping;
    PenDef pen;
    BrushDef brush;
    FontDef font;
    QList<QRgb> palette;
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    int bkMode = OPAQUE;
    quint16 textAlign = 0;
    int polyFillMode = ALTERNATE;
    int stretchMode = 1;
    double charExtra = 0;
    QPointF pos;
    std::optional<QRegion> clip;  // painter coordinates

    // A COLORREF: an RGB colour, or an index into the selected palette.
    QColor color(quint32 colorRef) const;
};

// The copies SaveDC keeps. Past the depth limit a save is only counted, so
// that the restores still pair with the right saves.
class DcStack {
public:
    void save(const Dc& dc);
    // RestoreDC: `which` below zero counts back from the latest save (-1 is
    // the latest), above zero names a save from the first (1). Empty when no
    // state is restored.
    std::optional<Dc> restore(int which);

private:
    std::vector<Dc> saved_;
    int overflowSaves_ = 0;
};

}  // namespace pictavo::wmf::detail
