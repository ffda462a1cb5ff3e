#pragma once
// The objects a metafile creates (pens, brushes, fonts, palettes, regions)
// and the table that holds them by index.

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QTransform>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace pictavo::wmf::detail {

// Pen styles.
inline constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4,
                     PS_NULL = 5;
// Brush styles.
inline constexpr int BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2, BS_PATTERN = 3, BS_DIBPATTERN = 5,
                     BS_DIBPATTERNPT = 6;

struct PenDef {
    quint16 style = PS_SOLID;
    double width = 0;  // logical units; 0 is one pixel
    QColor color = Qt::black;
};

struct BrushDef {
    quint16 style = BS_SOLID;
    QColor color = Qt::white;
    quint16 hatch = 0;
    QImage pattern;
};

struct FontDef {
    double height = 0;  // logical; negative: character height, positive: cell height
    double width = 0;
    double escapement = 0;  // tenths of a degree
    int weight = 400;
    bool italic = false, underline = false, strikeOut = false;
    quint8 charset = 0;
    quint8 pitchAndFamily = 0;
    QString face;
};

struct PaletteDef {
    QList<QRgb> colors;
};

struct RegionDef {
    QList<QRectF> rects;  // logical
    // The region in painter coordinates, for the mapping it was made with.
    mutable std::optional<QRegion> cached;
    mutable QTransform cachedFor;
};

// An object of a kind not drawn with; it still takes its slot.
struct Unsupported {};

using Object =
    std::variant<std::monostate, PenDef, BrushDef, FontDef, PaletteDef, RegionDef, Unsupported>;

// A created object takes the lowest free slot; a deleted one frees its slot.
// Indexes past the table or of deleted slots find nothing.
class ObjectTable {
public:
    // Room for the objects the header declares, within reason.
    explicit ObjectTable(int declaredCount);

    // A full table drops the object, as a failed creation would.
    void add(Object object);
    void remove(int index);
    const Object* at(int index) const;

    // The object at `index` when it is a `T`.
    template <typename T>
    const T* find(int index) const {
        const Object* o = at(index);
        return o ? std::get_if<T>(o) : nullptr;
    }

private:
    std::vector<Object> objects_;
    std::set<int> free_;
};

}  // namespace pictavo::wmf::detail
