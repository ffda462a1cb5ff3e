#include "core/pictures/wmf/wmf_playback.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>
#include <variant>
#include <vector>

#include "core/pictures/wmf/wmf_clip.h"
#include "core/pictures/wmf/wmf_dib.h"
#include "core/pictures/wmf/wmf_limits.h"
#include "core/pictures/wmf/wmf_text.h"

namespace pictavo::wmf::detail {

namespace {

// Map modes.
constexpr int MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5,
              MM_TWIPS = 6, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8;
// Background modes, fill modes, stretch modes.
constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr int ALTERNATE = 1, WINDING = 2;
constexpr int HALFTONE = 4;
// Pen styles.
constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5;
// Brush styles.
constexpr int BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2, BS_PATTERN = 3, BS_DIBPATTERN = 5,
              BS_DIBPATTERNPT = 6;
// Text alignment and ExtTextOut options.
constexpr int TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24;
constexpr int ETO_OPAQUE = 0x0002, ETO_CLIPPED = 0x0004, ETO_GLYPH_INDEX = 0x0010, ETO_PDY = 0x2000;
// ROP3 codes (the third byte of a raster operation).
constexpr int R3_BLACKNESS = 0x00, R3_NOTSRCERASE = 0x11, R3_DSNA = 0x22, R3_NOTSRCCOPY = 0x33,
              R3_DSTINVERT = 0x55, R3_PATINVERT = 0x5A, R3_SRCINVERT = 0x66, R3_SRCAND = 0x88,
              R3_DEST = 0xAA, R3_SRCCOPY = 0xCC, R3_SRCPAINT = 0xEE, R3_PATCOPY = 0xF0,
              R3_WHITENESS = 0xFF;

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

struct Unsupported {};

using Object =
    std::variant<std::monostate, PenDef, BrushDef, FontDef, PaletteDef, RegionDef, Unsupported>;

struct Dc {
    int mapMode = MM_ANISOTROPIC;
    QPointF winOrg, winExt;
    QPointF vpOrg, vpExt;
    bool vpExtSet = false;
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
};

// Work, in the units of the budget (about a pixel filled), of the things
// that cost more than their area.
constexpr double kCostPerPoint = 50;
constexpr double kCostPerGlyph = 1000;
constexpr double kCostPerClipRect = 50;

double sign(double v) { return v < 0 ? -1.0 : 1.0; }

bool finite(double v) { return std::isfinite(v); }

QRectF rectOf(double left, double top, double right, double bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

// A float rectangle as pixels, clamped to `bound` first so that no far-away
// coordinate overflows an int.
QRect pixelRect(const QRectF& r, const QRectF& bound) {
    QRectF c = r & bound;
    if (c.isEmpty()) return {};
    const QPoint tl(qRound(c.left()), qRound(c.top()));
    const QPoint br(qRound(c.right()), qRound(c.bottom()));
    if (br.x() <= tl.x() || br.y() <= tl.y()) return {};
    return QRect(tl, br - QPoint(1, 1));
}

// Unites many rectangles pairwise, so the cost stays near n log n.
QRegion uniteAll(std::vector<QRegion> parts) {
    if (parts.empty()) return {};
    while (parts.size() > 1) {
        std::vector<QRegion> next;
        next.reserve(parts.size() / 2 + 1);
        for (size_t i = 0; i + 1 < parts.size(); i += 2)
            next.push_back(parts[i].united(parts[i + 1]));
        if (parts.size() % 2) next.push_back(parts.back());
        parts.swap(next);
    }
    return parts.front();
}

class Player {
public:
    Player(const Header& header, const Frame& frame, QPainter* painter, const QRectF& target)
        : frame_(frame), painter_(painter), target_(target) {
        objects_.reserve(size_t(std::clamp(header.objectCount, 0, 1024)));
        dc_.winOrg = frame.window.topLeft();
        dc_.winExt = QPointF(frame.window.width(), frame.window.height());
        if (painter_) {
            base_ = painter_->worldTransform();
            const QRectF device = base_.mapRect(target_);
            budget_ = limits::kWorkAllowance +
                      limits::kWorkPerPictureArea * device.width() * device.height();
            const double det = std::abs(base_.determinant());
            pixel_ = det > 0 && finite(det) ? 1.0 / std::sqrt(det) : 1.0;
            // Anything further than this from the picture is drawn nowhere.
            const double margin = std::max(target_.width(), target_.height()) * 4 + 64;
            far_ = target_.adjusted(-margin, -margin, margin, margin);
            textAllowed_ = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
            view_ = QTransform();
            const QRectF& v = frame.view;
            view_.translate(target_.left(), target_.top());
            view_.scale(target_.width() / v.width(), target_.height() / v.height());
            view_.translate(-v.left(), -v.top());
        } else {
            budget_ = limits::kWorkAllowance;
            far_ = QRectF(-1e9, -1e9, 2e9, 2e9);
        }
        updateTransform();
    }

    bool run(const QByteArray& data, qsizetype start) {
        if (painter_) {
            painter_->save();
            painter_->setRenderHint(QPainter::Antialiasing, true);
            painter_->setRenderHint(QPainter::TextAntialiasing, true);
            painter_->setBackgroundMode(Qt::TransparentMode);
            baseClip_ = QRegion(pixelRect(target_, far_));
            if (painter_->hasClipping()) baseClip_ &= painter_->clipRegion();
            applyClip();
        }
        RecordReader reader(data, start);
        Record r;
        bool ok = true;
        while (reader.next(r)) {
            dispatch(r);
            if (exhausted_) {
                ok = false;
                break;
            }
        }
        if (reader.failed()) ok = false;
        if (painter_) painter_->restore();
        return ok;
    }

    std::optional<QRectF> bounds() const {
        if (!measured_) return std::nullopt;
        return measuredBounds_;
    }

private:
    // ---- the object table: a created object takes the lowest free slot
    void addObject(Object object) {
        if (!free_.empty()) {
            const int index = *free_.begin();
            free_.erase(free_.begin());
            objects_[size_t(index)] = std::move(object);
        } else if (objects_.size() < size_t(limits::kMaxObjects)) {
            objects_.push_back(std::move(object));
        }
        // A full table drops the object, as a failed creation would.
    }

    const Object* objectAt(int index) const {
        if (index < 0 || size_t(index) >= objects_.size()) return nullptr;
        const Object& o = objects_[size_t(index)];
        return std::holds_alternative<std::monostate>(o) ? nullptr : &o;
    }

    void deleteObject(int index) {
        if (!objectAt(index)) return;
        objects_[size_t(index)] = std::monostate{};
        free_.insert(index);
    }

    // ---- mapping
    static double unitsPerInchOf(int mapMode) {
        switch (mapMode) {
            case MM_LOMETRIC:
                return 254.0;
            case MM_HIMETRIC:
                return 2540.0;
            case MM_LOENGLISH:
                return 100.0;
            case MM_HIENGLISH:
                return 1000.0;
            case MM_TWIPS:
                return 1440.0;
            default:
                return 0.0;
        }
    }

    void updateTransform() {
        const QRectF& f = frame_.window;
        double sx, sy, tx, ty;
        const double fixedUnits = unitsPerInchOf(dc_.mapMode);
        if (fixedUnits > 0) {
            // Fixed units, y upwards; device units count as pixels at 96 DPI.
            const double k = frame_.unitsPerInch / fixedUnits;
            const double dev = frame_.unitsPerInch / 96.0;
            sx = k;
            sy = -k;
            tx = f.left() + dc_.vpOrg.x() * dev - dc_.winOrg.x() * sx;
            ty = f.top() + dc_.vpOrg.y() * dev - dc_.winOrg.y() * sy;
        } else {
            // The window maps onto the frame; a viewport the file sets scales
            // relative to the first viewport extent it set.
            const QPointF ref = dc_.vpExtSet ? vpRef_ : dc_.winExt;
            const double devX = f.width() / std::abs(ref.x());
            const double devY = f.height() / std::abs(ref.y());
            const double ratioX =
                dc_.vpExtSet ? dc_.vpExt.x() / dc_.winExt.x() : sign(dc_.winExt.x());
            const double ratioY =
                dc_.vpExtSet ? dc_.vpExt.y() / dc_.winExt.y() : sign(dc_.winExt.y());
            sx = ratioX * devX;
            sy = ratioY * devY;
            if (dc_.mapMode == MM_ISOTROPIC) {
                const double m = std::min(std::abs(sx), std::abs(sy));
                sx = sign(sx) * m;
                sy = sign(sy) * m;
            }
            tx = f.left() + dc_.vpOrg.x() * devX - dc_.winOrg.x() * sx;
            ty = f.top() + dc_.vpOrg.y() * devY - dc_.winOrg.y() * sy;
        }
        const QTransform logical(sx, 0, 0, sy, tx, ty);
        pic_ = logical * view_;
        const double ax = std::abs(pic_.m11()), ay = std::abs(pic_.m22());
        mapValid_ = finite(pic_.m11()) && finite(pic_.m22()) && finite(pic_.dx()) &&
                    finite(pic_.dy()) && ax > 1e-9 && ay > 1e-9 && ax < 1e9 && ay < 1e9;
    }

    double scaleX() const { return std::abs(pic_.m11()); }
    double scaleY() const { return std::abs(pic_.m22()); }

    // ---- work budget
    double deviceArea(const QRectF& painterRect) const {
        const QRectF d = base_.mapRect(painterRect) & base_.mapRect(target_);
        return d.isEmpty() ? 0.0 : d.width() * d.height();
    }

    bool charge(double work) {
        work_ += work;
        if (work_ > budget_) exhausted_ = true;
        return !exhausted_;
    }

    void note(const QRectF& painterRect) {
        measuredBounds_ = measured_ ? measuredBounds_.united(painterRect) : painterRect;
        measured_ = true;
    }

    // ---- colours, pens, brushes
    QColor colorRef(quint32 v) const {
        if ((v >> 24) == 0x01) {  // an index into the selected palette
            const int index = int(v & 0xFFFF);
            return index < dc_.palette.size() ? QColor(dc_.palette.at(index)) : QColor(Qt::black);
        }
        return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
    }

    QPen makePen(const QRectF& painterBounds) const {
        const int style = dc_.pen.style & 0x0F;
        if (style == PS_NULL) return Qt::NoPen;
        double w = std::max(pixel_, dc_.pen.width * scaleX());
        // A pen wider than twice the picture covers it whatever its path.
        w = std::min(w, std::max(target_.width(), target_.height()) * 2 + 16);
        QPen pen(dc_.pen.color, w);
        // Styled pens wider than one logical unit draw solid, as in GDI. A
        // dash pattern across a huge path would cost too much: solid too.
        const double diagonal = painterBounds.width() + painterBounds.height();
        if (dc_.pen.width <= 1 && diagonal / w < 1e5) {
            switch (style) {
                case PS_DASH:
                    pen.setStyle(Qt::DashLine);
                    break;
                case PS_DOT:
                    pen.setStyle(Qt::DotLine);
                    break;
                case PS_DASHDOT:
                    pen.setStyle(Qt::DashDotLine);
                    break;
                case PS_DASHDOTDOT:
                    pen.setStyle(Qt::DashDotDotLine);
                    break;
                default:
                    break;
            }
        }
        switch (dc_.pen.style & 0x0F00) {
            case 0x0100:
                pen.setCapStyle(Qt::SquareCap);
                break;
            case 0x0200:
                pen.setCapStyle(Qt::FlatCap);
                break;
            default:
                pen.setCapStyle(Qt::RoundCap);
                break;
        }
        switch (dc_.pen.style & 0xF000) {
            case 0x1000:
                pen.setJoinStyle(Qt::BevelJoin);
                break;
            case 0x2000:
                pen.setJoinStyle(Qt::MiterJoin);
                break;
            default:
                pen.setJoinStyle(Qt::RoundJoin);
                break;
        }
        return pen;
    }

    static QBrush brushOf(const BrushDef& b) {
        switch (b.style) {
            case BS_SOLID:
                return QBrush(b.color);
            case BS_HATCHED: {
                static constexpr Qt::BrushStyle kHatch[] = {Qt::HorPattern,   Qt::VerPattern,
                                                            Qt::FDiagPattern, Qt::BDiagPattern,
                                                            Qt::CrossPattern, Qt::DiagCrossPattern};
                return QBrush(b.color, b.hatch < 6 ? kHatch[b.hatch] : Qt::SolidPattern);
            }
            case BS_PATTERN:
            case BS_DIBPATTERN:
            case BS_DIBPATTERNPT:
                return b.pattern.isNull() ? QBrush(Qt::NoBrush) : QBrush(b.pattern);
            default:
                return QBrush(Qt::NoBrush);
        }
    }

    // ---- drawing
    // Geometry this far around the picture is cut away before Qt sees it.
    QRectF safeRect(double penWidth) const {
        const double m = std::max(target_.width(), target_.height()) + 2 * penWidth + 16;
        return target_.adjusted(-m, -m, m, m);
    }

    void drawPath(QPainterPath logical, bool fill, bool stroke) {
        if (!mapValid_) return;
        logical.setFillRule(dc_.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        QPainterPath path = pic_.map(logical);
        const QRectF bounds = path.controlPointRect();
        if (!painter_) {
            note(bounds);
            return;
        }
        const QPen pen = stroke ? makePen(bounds) : QPen(Qt::NoPen);
        const QBrush brush = fill ? brushOf(dc_.brush) : QBrush(Qt::NoBrush);
        const double m = pen.style() == Qt::NoPen ? 0.0 : pen.widthF();
        if (!charge(deviceArea(bounds.adjusted(-m, -m, m, m)) +
                    path.elementCount() * kCostPerPoint)) {
            return;
        }
        if (!bounds.adjusted(-m, -m, m, m).intersects(target_)) return;
        const QRectF safe = safeRect(m);
        const bool cut = !safe.contains(bounds);
        if (brush.style() != Qt::NoBrush) {
            const QPainterPath area = cut ? clipForFill(path, safe) : path;
            if (cut && !charge(area.elementCount() * kCostPerPoint)) return;
            if (dc_.brush.style == BS_HATCHED && dc_.bkMode == OPAQUE) {
                painter_->fillPath(area, dc_.bkColor);
            }
            painter_->fillPath(area, brush);
        }
        if (pen.style() != Qt::NoPen) {
            const QPainterPath line = cut ? clipForStroke(path, safe) : path;
            if (cut && !charge(line.elementCount() * kCostPerPoint)) return;
            painter_->strokePath(line, pen);
        }
    }

    void fillPainterRect(const QRectF& rect, const QBrush& brush,
                         QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver) {
        if (!painter_) {
            note(rect);
            return;
        }
        if (!charge(deviceArea(rect)) || !rect.intersects(target_)) return;
        painter_->save();
        painter_->setCompositionMode(mode);
        painter_->fillRect(rect & far_, brush);
        painter_->restore();
    }

    void applyClip() {
        if (!painter_) return;
        QRegion clip = baseClip_;
        if (dc_.clip) clip &= *dc_.clip;
        // Setting a clip costs in proportion to its rectangles.
        if (!charge(double(clip.rectCount()) * kCostPerClipRect)) return;
        painter_->setClipRegion(clip);
    }

    QRegion regionOf(const RegionDef& region) {
        if (region.cached && region.cachedFor == pic_) return *region.cached;
        if (!charge(double(region.rects.size()) * kCostPerClipRect)) return {};
        std::vector<QRegion> parts;
        parts.reserve(size_t(region.rects.size()));
        for (const QRectF& r : region.rects) {
            const QRect p = pixelRect(pic_.mapRect(r), far_);
            if (!p.isEmpty()) parts.emplace_back(p);
        }
        region.cached = uniteAll(std::move(parts));
        region.cachedFor = pic_;
        return *region.cached;
    }

    void setClip(std::optional<QRegion> clip) {
        dc_.clip = std::move(clip);
        applyClip();
    }

    // ---- records
    void dispatch(const Record& r) {
        switch (r.function) {
            case SETBKMODE:
                if (r.words() >= 1 && (r.u(0) == TRANSPARENT || r.u(0) == OPAQUE))
                    dc_.bkMode = r.u(0);
                break;
            case SETMAPMODE:
                if (r.words() >= 1 && r.u(0) >= MM_TEXT && r.u(0) <= MM_ANISOTROPIC) {
                    dc_.mapMode = r.u(0);
                    updateTransform();
                }
                break;
            case SETPOLYFILLMODE:
                if (r.words() >= 1) dc_.polyFillMode = r.u(0) == WINDING ? WINDING : ALTERNATE;
                break;
            case SETSTRETCHBLTMODE:
                if (r.words() >= 1) dc_.stretchMode = r.u(0);
                break;
            case SETTEXTCHAREXTRA:
                if (r.words() >= 1) dc_.charExtra = r.s(0);
                break;
            case SETTEXTALIGN:
                if (r.words() >= 1) dc_.textAlign = r.u(0);
                break;
            case SETBKCOLOR:
                if (r.words() >= 2) dc_.bkColor = colorRef(r.u32(0));
                break;
            case SETTEXTCOLOR:
                if (r.words() >= 2) dc_.textColor = colorRef(r.u32(0));
                break;
            case SAVEDC:
                saveDc();
                break;
            case RESTOREDC:
                if (r.words() >= 1) restoreDc(r.s(0));
                break;
            case SETWINDOWORG:
                if (r.words() >= 2) {
                    dc_.winOrg = QPointF(r.s(1), r.s(0));
                    updateTransform();
                }
                break;
            case OFFSETWINDOWORG:
                if (r.words() >= 2) {
                    dc_.winOrg += QPointF(r.s(1), r.s(0));
                    updateTransform();
                }
                break;
            case SETWINDOWEXT:
                if (r.words() >= 2 && r.s(0) != 0 && r.s(1) != 0) {
                    dc_.winExt = QPointF(r.s(1), r.s(0));
                    updateTransform();
                }
                break;
            case SCALEWINDOWEXT:
                if (r.words() >= 4) scaleExtent(dc_.winExt, r);
                break;
            case SETVIEWPORTORG:
                if (r.words() >= 2) {
                    dc_.vpOrg = QPointF(r.s(1), r.s(0));
                    updateTransform();
                }
                break;
            case OFFSETVIEWPORTORG:
                if (r.words() >= 2) {
                    dc_.vpOrg += QPointF(r.s(1), r.s(0));
                    updateTransform();
                }
                break;
            case SETVIEWPORTEXT:
                if (r.words() >= 2 && r.s(0) != 0 && r.s(1) != 0)
                    setViewportExt(QPointF(r.s(1), r.s(0)));
                break;
            case SCALEVIEWPORTEXT:
                if (r.words() >= 4) {
                    QPointF ext = dc_.vpExtSet
                                      ? dc_.vpExt
                                      : QPointF(std::abs(dc_.winExt.x()), std::abs(dc_.winExt.y()));
                    if (!dc_.vpExtSet) setViewportExt(ext);
                    scaleExtent(dc_.vpExt, r);
                }
                break;
            case MOVETO:
                if (r.words() >= 2) dc_.pos = QPointF(r.s(1), r.s(0));
                break;
            case LINETO:
                if (r.words() >= 2) {
                    const QPointF to(r.s(1), r.s(0));
                    QPainterPath path(dc_.pos);
                    path.lineTo(to);
                    drawPath(path, false, true);
                    dc_.pos = to;
                }
                break;
            case POLYLINE:
            case POLYGON:
                polygon(r, r.function == POLYGON);
                break;
            case POLYPOLYGON:
                polyPolygon(r);
                break;
            case RECTANGLE:
                if (r.words() >= 4) {
                    QPainterPath path;
                    path.addRect(rectOf(r.s(3), r.s(2), r.s(1), r.s(0)));
                    drawPath(path, true, true);
                }
                break;
            case ROUNDRECT:
                if (r.words() >= 6) {
                    const QRectF box = rectOf(r.s(5), r.s(4), r.s(3), r.s(2));
                    const double rx = std::min(std::abs(r.s(1)) / 2.0, box.width() / 2);
                    const double ry = std::min(std::abs(r.s(0)) / 2.0, box.height() / 2);
                    QPainterPath path;
                    path.addRoundedRect(box, rx, ry);
                    drawPath(path, true, true);
                }
                break;
            case ELLIPSE:
                if (r.words() >= 4) {
                    QPainterPath path;
                    path.addEllipse(rectOf(r.s(3), r.s(2), r.s(1), r.s(0)));
                    drawPath(path, true, true);
                }
                break;
            case ARC:
            case PIE:
            case CHORD:
                arcFamily(r);
                break;
            case TEXTOUT:
                textOut(r);
                break;
            case EXTTEXTOUT:
                extTextOut(r);
                break;
            case SETPIXEL:
                if (r.words() >= 4 && mapValid_) {
                    const QPointF p = pic_.map(QPointF(r.s(3), r.s(2)));
                    fillPainterRect(
                        QRectF(p, QSizeF(std::max(pixel_, scaleX()), std::max(pixel_, scaleY()))),
                        colorRef(r.u32(0)));
                }
                break;
            case PATBLT:
                if (r.words() >= 6) blitWithoutSource(r.u32(0), r.s(5), r.s(4), r.s(3), r.s(2));
                break;
            case DIBBITBLT:
                dibBitBlt(r);
                break;
            case DIBSTRETCHBLT:
                dibStretchBlt(r);
                break;
            case STRETCHDIB:
                stretchDib(r);
                break;
            case SETDIBTODEV:
                setDibToDev(r);
                break;
            case CREATEPENINDIRECT:
                createPen(r);
                break;
            case CREATEBRUSHINDIRECT:
                createBrush(r);
                break;
            case CREATEFONTINDIRECT:
                createFont(r);
                break;
            case CREATEPALETTE:
                createPalette(r);
                break;
            case CREATEREGION:
                createRegion(r);
                break;
            case DIBCREATEPATTERNBRUSH:
                createDibPatternBrush(r);
                break;
            case CREATEPATTERNBRUSH:
            case CREATEBITMAPINDIRECT:
            case CREATEBITMAP:
            case CREATEBRUSH:
                addObject(Unsupported{});
                break;
            case SELECTOBJECT:
                if (r.words() >= 1) selectObject(r.u(0));
                break;
            case DELETEOBJECT:
                if (r.words() >= 1) deleteObject(r.u(0));
                break;
            case SELECTPALETTE:
                if (r.words() >= 1) {
                    if (const Object* o = objectAt(r.u(0));
                        o && std::holds_alternative<PaletteDef>(*o)) {
                        dc_.palette = std::get<PaletteDef>(*o).colors;
                    }
                }
                break;
            case SETPALENTRIES:
                setPaletteEntries(r);
                break;
            case SELECTCLIPREGION:
                if (r.words() >= 1) {
                    const Object* o = objectAt(r.u(0));
                    if (o && std::holds_alternative<RegionDef>(*o)) {
                        setClip(regionOf(std::get<RegionDef>(*o)));
                    } else {
                        setClip(std::nullopt);
                    }
                }
                break;
            case INTERSECTCLIPRECT:
            case EXCLUDECLIPRECT:
                if (r.words() >= 4 && mapValid_) {
                    const QRegion rect(
                        pixelRect(pic_.mapRect(rectOf(r.s(3), r.s(2), r.s(1), r.s(0))), far_));
                    if (r.function == INTERSECTCLIPRECT) {
                        setClip(dc_.clip ? *dc_.clip & rect : rect);
                    } else {
                        setClip((dc_.clip ? *dc_.clip : QRegion(pixelRect(far_, far_))) - rect);
                    }
                }
                break;
            case OFFSETCLIPRGN:
                if (r.words() >= 2 && dc_.clip && mapValid_) {
                    const QPointF d(r.s(1) * pic_.m11(), r.s(0) * pic_.m22());
                    if (std::abs(d.x()) < far_.width() && std::abs(d.y()) < far_.height()) {
                        setClip(dc_.clip->translated(qRound(d.x()), qRound(d.y())));
                    }
                }
                break;
            case FILLREGION:
            case FRAMEREGION:
                if (r.words() >= 2) {
                    const Object* region = objectAt(r.u(0));
                    const Object* brush = objectAt(r.u(1));
                    if (region && brush && std::holds_alternative<RegionDef>(*region) &&
                        std::holds_alternative<BrushDef>(*brush)) {
                        const BrushDef& b = std::get<BrushDef>(*brush);
                        if (r.function == FILLREGION) {
                            fillRegion(std::get<RegionDef>(*region), brushOf(b));
                        } else if (r.words() >= 4) {
                            frameRegion(std::get<RegionDef>(*region), brushOf(b), r.s(3), r.s(2));
                        }
                    }
                }
                break;
            case PAINTREGION:
                if (r.words() >= 1) {
                    if (const Object* o = objectAt(r.u(0));
                        o && std::holds_alternative<RegionDef>(*o)) {
                        fillRegion(std::get<RegionDef>(*o), brushOf(dc_.brush));
                    }
                }
                break;
            default:
                break;  // records that change nothing we draw, and unknown ones
        }
    }

    void scaleExtent(QPointF& ext, const Record& r) {
        const double yDen = r.s(0), yNum = r.s(1), xDen = r.s(2), xNum = r.s(3);
        if (xDen == 0 || yDen == 0 || xNum == 0 || yNum == 0) return;
        const QPointF scaled(ext.x() * xNum / xDen, ext.y() * yNum / yDen);
        const double ax = std::abs(scaled.x()), ay = std::abs(scaled.y());
        if (ax < 1e-6 || ay < 1e-6 || ax > 1e9 || ay > 1e9) return;
        ext = scaled;
        updateTransform();
    }

    void setViewportExt(const QPointF& ext) {
        if (!vpRefSet_) {
            vpRef_ = ext;
            vpRefSet_ = true;
        }
        dc_.vpExt = ext;
        dc_.vpExtSet = true;
        updateTransform();
    }

    void saveDc() {
        if (saved_.size() < size_t(limits::kMaxSaveDepth)) {
            saved_.push_back(dc_);
        } else {
            ++overflowSaves_;
        }
    }

    void restoreDc(int which) {
        if (which < 0) {
            // Relative: -1 is the most recent save.
            for (int i = 0; i < -which - 1 && (overflowSaves_ > 0 || !saved_.empty()); ++i) {
                if (overflowSaves_ > 0) {
                    --overflowSaves_;
                } else {
                    saved_.pop_back();
                }
            }
            if (overflowSaves_ > 0) {
                --overflowSaves_;
                return;
            }
            if (saved_.empty()) return;
            dc_ = std::move(saved_.back());
            saved_.pop_back();
        } else if (which > 0) {
            if (size_t(which) > saved_.size()) return;
            dc_ = saved_[size_t(which) - 1];
            saved_.resize(size_t(which) - 1);
            overflowSaves_ = 0;
        } else {
            return;
        }
        updateTransform();
        applyClip();
    }

    void polygon(const Record& r, bool closed) {
        const int n = r.s(0);
        if (n <= 0 || qsizetype(n) * 2 + 1 > r.words()) return;
        QPolygonF points;
        points.reserve(n);
        for (int i = 0; i < n; ++i) points.append(QPointF(r.s(1 + 2 * i), r.s(2 + 2 * i)));
        QPainterPath path;
        path.addPolygon(points);
        if (closed) path.closeSubpath();
        drawPath(path, closed, true);
    }

    void polyPolygon(const Record& r) {
        const int polygons = r.u(0);
        if (polygons == 0 || qsizetype(polygons) + 1 > r.words()) return;
        qsizetype total = 0;
        for (int i = 0; i < polygons; ++i) total += r.u(1 + i);
        if (1 + polygons + total * 2 > r.words()) return;
        QPainterPath path;
        qsizetype at = 1 + polygons;
        for (int i = 0; i < polygons; ++i) {
            const int n = r.u(1 + i);
            QPolygonF points;
            points.reserve(n);
            for (int k = 0; k < n; ++k, at += 2) points.append(QPointF(r.s(at), r.s(at + 1)));
            if (n == 0) continue;
            path.addPolygon(points);
            path.closeSubpath();
        }
        drawPath(path, true, true);
    }

    void arcFamily(const Record& r) {
        if (r.words() < 8) return;
        const QPointF end(r.s(1), r.s(0)), start(r.s(3), r.s(2));
        const QRectF box = rectOf(r.s(7), r.s(6), r.s(5), r.s(4));
        if (box.isEmpty()) return;
        const QPointF c = box.center();
        // The arc runs from where the ellipse meets the radial through the
        // start point to where it meets the one through the end point,
        // counterclockwise as it shows. Qt's angles are parametric.
        auto angle = [&](const QPointF& p) {
            return qRadiansToDegrees(
                std::atan2(-(p.y() - c.y()) * box.width(), (p.x() - c.x()) * box.height()));
        };
        const double a1 = angle(start);
        double sweep = angle(end) - a1;
        while (sweep <= 0) sweep += 360;
        if (pic_.m11() * pic_.m22() < 0 && sweep < 360) sweep -= 360;
        QPainterPath path;
        if (r.function == PIE) {
            path.moveTo(c);
            path.arcTo(box, a1, sweep);
            path.closeSubpath();
        } else {
            path.arcMoveTo(box, a1);
            path.arcTo(box, a1, sweep);
            if (r.function == CHORD) path.closeSubpath();
        }
        drawPath(path, r.function != ARC, true);
    }

    // ---- text
    void textOut(const Record& r) {
        const int length = r.s(0);
        if (length < 0) return;
        const qsizetype stringWords = (length + 1) / 2;
        if (1 + stringWords + 2 > r.words()) return;
        const QByteArray bytes(reinterpret_cast<const char*>(r.bytesFrom(1)), length);
        const QPointF at(r.s(2 + stringWords), r.s(1 + stringWords));
        drawText(at, bytes, {}, 0, std::nullopt);
    }

    void extTextOut(const Record& r) {
        if (r.words() < 4) return;
        const QPointF at(r.s(1), r.s(0));
        const int length = r.s(2);
        const quint16 options = r.u(3);
        if (length < 0) return;
        qsizetype index = 4;
        std::optional<QRectF> rect;
        if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
            if (r.words() < 8) return;
            rect = rectOf(r.s(4), r.s(5), r.s(6), r.s(7));
            index = 8;
        }
        const qsizetype stringWords = (length + 1) / 2;
        if (index + stringWords > r.words()) return;
        const QByteArray bytes(reinterpret_cast<const char*>(r.bytesFrom(index)), length);
        index += stringWords;
        std::vector<double> dx;
        const qsizetype perChar = (options & ETO_PDY) ? 2 : 1;
        if (length > 0 && r.words() - index >= length * perChar) {
            dx.reserve(size_t(length));
            for (int i = 0; i < length; ++i) dx.push_back(r.s(index + i * perChar));
        }
        if (options & ETO_GLYPH_INDEX) {
            // Glyph indexes of a font we do not have: only the rectangle.
            drawText(at, QByteArray(), {}, options, rect);
            return;
        }
        drawText(at, bytes, dx, options, rect);
    }

    QFont fontFor(double emPixels) const {
        const FontDef& f = dc_.font;
        QFont font;
        if (!f.face.isEmpty()) font.setFamily(f.face);
        switch (f.pitchAndFamily & 0xF0) {
            case 0x10:
                font.setStyleHint(QFont::Serif);
                break;
            case 0x20:
                font.setStyleHint(QFont::SansSerif);
                break;
            case 0x30:
                font.setStyleHint(QFont::TypeWriter);
                break;
            case 0x40:
                font.setStyleHint(QFont::Cursive);
                break;
            case 0x50:
                font.setStyleHint(QFont::Decorative);
                break;
            default:
                break;
        }
        const double dpi = painter_ ? painter_->device()->logicalDpiY() : 96.0;
        font.setPointSizeF(emPixels * 72.0 / (dpi > 0 ? dpi : 96.0));
        font.setWeight(QFont::Weight(std::clamp(f.weight == 0 ? 400 : f.weight, 1, 1000)));
        font.setItalic(f.italic);
        font.setUnderline(f.underline);
        font.setStrikeOut(f.strikeOut);
        return font;
    }

    void drawText(QPointF at, const QByteArray& bytes, std::vector<double> dx, quint16 options,
                  const std::optional<QRectF>& rect) {
        if (!mapValid_) return;
        const bool updateCp = dc_.textAlign & TA_UPDATECP;
        if (updateCp) at = dc_.pos;
        if (rect && (options & ETO_OPAQUE)) fillPainterRect(pic_.mapRect(*rect), dc_.bkColor);
        if (bytes.isEmpty()) return;

        const FontDef& f = dc_.font;
        double em = std::abs(f.height) * scaleY();
        if (f.height == 0) em = frame_.unitsPerInch / 6.0 * scaleY();  // 12 pt
        const QString text = decodeText(bytes, f.charset);
        if (dx.size() != size_t(text.size())) dx.clear();
        const QPointF origin = pic_.map(at);

        if (!painter_) {
            // Measuring: a box about the reference point is enough.
            double width = 0;
            for (double d : dx) width += std::abs(d) * scaleX();
            if (dx.empty()) width = em * 0.6 * text.size();
            note(QRectF(origin.x() - width, origin.y() - em * 1.2, width * 2, em * 2.4));
            return;
        }
        // Letters much larger than the picture are not drawn: Qt draws them
        // as paths whose cost grows with their size.
        const double largest = std::max(target_.width(), target_.height()) * 4 + 64;
        if (!textAllowed_ || em < 0.5 * pixel_ || em / pixel_ > limits::kMaxTextPixels ||
            em > largest) {
            return;
        }

        QFont font = fontFor(em);
        if (f.height > 0) {  // a cell height: scale so that ascent plus descent fits it
            const QFontMetricsF fm(font, painter_->device());
            const double cell = fm.ascent() + fm.descent();
            if (cell > 0) font = fontFor(em * em / cell);
        }
        double xScale = 1.0;
        if (f.width != 0) {
            const QFontMetricsF fm(font, painter_->device());
            const double average = fm.averageCharWidth();
            if (average > 0)
                xScale = std::clamp(std::abs(f.width) * scaleX() / average, 0.05, 20.0);
        }
        if (dc_.charExtra != 0 && dx.empty()) {
            font.setLetterSpacing(QFont::AbsoluteSpacing, dc_.charExtra * scaleX() / xScale);
        }
        const QFontMetricsF fm(font, painter_->device());

        std::vector<double> positions;  // along the baseline, in the text's own units
        double advance = 0;
        if (!dx.empty()) {
            positions.reserve(dx.size());
            for (double d : dx) {
                positions.push_back(advance);
                advance += d * scaleX() / xScale;
            }
        } else {
            advance = fm.horizontalAdvance(text);
        }
        double x0 = 0;
        if ((dc_.textAlign & TA_CENTER) == TA_CENTER) {
            x0 = -advance / 2;
        } else if (dc_.textAlign & TA_RIGHT) {
            x0 = -advance;
        }
        double y0 = fm.ascent();
        if ((dc_.textAlign & TA_BASELINE) == TA_BASELINE) {
            y0 = 0;
        } else if (dc_.textAlign & TA_BOTTOM) {
            y0 = -fm.descent();
        }

        QTransform local;
        local.translate(origin.x(), origin.y());
        local.rotate(-f.escapement / 10.0);
        local.scale(xScale, 1.0);
        const QRectF cell(x0, y0 - fm.ascent(), std::abs(advance), fm.ascent() + fm.descent());
        const double glyphArea = std::min(em * em, target_.width() * target_.height());
        if (!charge(deviceArea(local.mapRect(cell)) + text.size() * (kCostPerGlyph + glyphArea)))
            return;
        if (!local.mapRect(cell).intersects(target_)) return;

        painter_->save();
        if (rect && (options & ETO_CLIPPED)) {
            painter_->setClipRect(pic_.mapRect(*rect), Qt::IntersectClip);
        }
        painter_->setWorldTransform(local * base_);
        if (dc_.bkMode == OPAQUE) painter_->fillRect(cell, dc_.bkColor);
        painter_->setFont(font);
        painter_->setPen(dc_.textColor);
        if (positions.empty()) {
            painter_->drawText(QPointF(x0, y0), text);
        } else {
            // Letters placed far off the picture are left out.
            const QRectF near = safeRect(em);
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QPointF p(x0 + positions[size_t(i)], y0);
                if (near.contains(local.map(p))) painter_->drawText(p, QString(text.at(i)));
            }
        }
        painter_->restore();
        if (updateCp) dc_.pos.rx() += advance * xScale / pic_.m11();
    }

    // ---- bitmaps
    QImage dib(const Record& r, qsizetype word, bool paletteIndexes, bool* bottomUp = nullptr) {
        const uchar* p = r.bytesFrom(word);
        const qsizetype n = r.bytesLeftFrom(word);
        if (bottomUp) {
            *bottomUp = n >= 12 && (u32At(p) == 12 || s32At(p + 8) > 0);
        }
        return decodeDib(p, n, paletteIndexes, dc_.palette, dibBudget_);
    }

    void blitWithoutSource(quint32 rop, double x, double y, double w, double h) {
        if (!mapValid_) return;
        const QRectF rect = pic_.mapRect(rectOf(x, y, x + w, y + h));
        switch ((rop >> 16) & 0xFF) {
            case R3_BLACKNESS:
                fillPainterRect(rect, QColor(Qt::black));
                break;
            case R3_WHITENESS:
                fillPainterRect(rect, QColor(Qt::white));
                break;
            case R3_DEST:
                break;
            case R3_DSTINVERT:
                fillPainterRect(rect, QColor(Qt::white), QPainter::RasterOp_NotDestination);
                break;
            case R3_PATINVERT:
                fillPainterRect(rect, brushOf(dc_.brush), QPainter::RasterOp_SourceXorDestination);
                break;
            default:
                fillPainterRect(rect, brushOf(dc_.brush));
                break;
        }
    }

    // Draws the part `src` (pixels, top-down, negative sizes mirror) of
    // `image` onto the logical rectangle at `dst` of size `dstSize`.
    void drawImage(const QImage& image, QRectF src, QPointF dst, QSizeF dstSize, quint32 rop) {
        if (image.isNull() || !mapValid_ || src.width() == 0 || src.height() == 0) return;
        bool flipX = src.width() < 0, flipY = src.height() < 0;
        src = src.normalized();
        const QRectF visible = src & QRectF(image.rect());
        if (visible.isEmpty()) return;
        // The fractions of the source that stay, and so of the destination.
        double fx0 = (visible.left() - src.left()) / src.width();
        double fx1 = (visible.right() - src.left()) / src.width();
        double fy0 = (visible.top() - src.top()) / src.height();
        double fy1 = (visible.bottom() - src.top()) / src.height();
        if (flipX) std::tie(fx0, fx1) = std::pair(1 - fx1, 1 - fx0);
        if (flipY) std::tie(fy0, fy1) = std::pair(1 - fy1, 1 - fy0);
        const QPointF p0 = pic_.map(dst + QPointF(fx0 * dstSize.width(), fy0 * dstSize.height()));
        const QPointF p1 = pic_.map(dst + QPointF(fx1 * dstSize.width(), fy1 * dstSize.height()));
        if (p1.x() < p0.x()) flipX = !flipX;
        if (p1.y() < p0.y()) flipY = !flipY;
        const QRectF target = QRectF(p0, p1).normalized();
        if (!painter_) {
            note(target);
            return;
        }
        const QRect crop = visible.toAlignedRect() & image.rect();
        if (!charge(deviceArea(target) + double(crop.width()) * crop.height())) return;
        if (!target.intersects(target_) || target.isEmpty()) return;
        QImage part = image.copy(crop);
        if (flipX || flipY) part = part.mirrored(flipX, flipY);

        QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
        switch ((rop >> 16) & 0xFF) {
            case R3_DEST:
                return;
            case R3_SRCAND:
                part = withTransparent(part, qRgb(255, 255, 255), false);
                mode = QPainter::CompositionMode_Multiply;
                break;
            case R3_DSNA:
            case R3_NOTSRCERASE:
                part = withTransparent(part, qRgb(0, 0, 0), true);
                mode = QPainter::CompositionMode_Multiply;
                break;
            case R3_SRCPAINT:
                part = withTransparent(part, qRgb(0, 0, 0), false);
                mode = QPainter::CompositionMode_Lighten;
                break;
            case R3_SRCINVERT:
                mode = QPainter::RasterOp_SourceXorDestination;
                break;
            case R3_NOTSRCCOPY:
                part.invertPixels();
                break;
            case R3_BLACKNESS:
                fillPainterRect(target, QColor(Qt::black));
                return;
            case R3_WHITENESS:
                fillPainterRect(target, QColor(Qt::white));
                return;
            case R3_PATCOPY:
                fillPainterRect(target, brushOf(dc_.brush));
                return;
            default:
                break;
        }
        const bool downscale =
            target.width() < part.width() * 0.99 || target.height() < part.height() * 0.99;
        // Only the part near the picture is handed to Qt.
        QRectF dest = target;
        QRectF source(0, 0, part.width(), part.height());
        const QRectF safe = safeRect(0);
        if (!safe.contains(target)) {
            dest = target & safe;
            const double kx = part.width() / target.width(), ky = part.height() / target.height();
            source = QRectF((dest.left() - target.left()) * kx, (dest.top() - target.top()) * ky,
                            dest.width() * kx, dest.height() * ky);
        }
        painter_->save();
        painter_->setRenderHint(QPainter::SmoothPixmapTransform,
                                dc_.stretchMode == HALFTONE || downscale);
        painter_->setCompositionMode(mode);
        painter_->drawImage(dest, part, source);
        painter_->restore();
    }

    // The image with `key` pixels made transparent; with `invert`, the image
    // is inverted first (so `key` is matched after inverting).
    static QImage withTransparent(const QImage& image, QRgb key, bool invert) {
        QImage out = image.convertToFormat(QImage::Format_ARGB32);
        if (invert) out.invertPixels(QImage::InvertRgb);
        for (int y = 0; y < out.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x) {
                if ((line[x] & 0x00FFFFFF) == (key & 0x00FFFFFF)) line[x] = 0;
            }
        }
        return out;
    }

    // The sizes of the DIB blits: without a bitmap the record is one word
    // shorter than the plain form and blits without a source.
    static bool hasBitmap(const Record& r) {
        return r.recordWords != qsizetype(r.function >> 8) + 3;
    }

    void dibBitBlt(const Record& r) {
        if (!hasBitmap(r)) {
            if (r.words() >= 9) blitWithoutSource(r.u32(0), r.s(8), r.s(7), r.s(6), r.s(5));
            return;
        }
        if (r.words() < 8) return;
        const QImage image = dib(r, 8, false);
        const double w = r.s(5), h = r.s(4);
        drawImage(image, QRectF(r.s(3), r.s(2), w, h), QPointF(r.s(7), r.s(6)), QSizeF(w, h),
                  r.u32(0));
    }

    void dibStretchBlt(const Record& r) {
        if (!hasBitmap(r)) {
            if (r.words() >= 11) blitWithoutSource(r.u32(0), r.s(10), r.s(9), r.s(8), r.s(7));
            return;
        }
        if (r.words() < 10) return;
        const QImage image = dib(r, 10, false);
        drawImage(image, QRectF(r.s(5), r.s(4), r.s(3), r.s(2)), QPointF(r.s(9), r.s(8)),
                  QSizeF(r.s(7), r.s(6)), r.u32(0));
    }

    void stretchDib(const Record& r) {
        if (r.words() < 11) return;
        bool bottomUp = false;
        const QImage image = dib(r, 11, r.u(2) == 1, &bottomUp);
        if (image.isNull()) return;
        const double srcH = r.s(3), srcW = r.s(4), ySrc = r.s(5), xSrc = r.s(6);
        // A bottom-up bitmap counts its source rows from the bottom.
        const double top = bottomUp ? image.height() - ySrc - srcH : ySrc;
        drawImage(image, QRectF(xSrc, top, srcW, srcH), QPointF(r.s(10), r.s(9)),
                  QSizeF(r.s(8), r.s(7)), r.u32(0));
    }

    void setDibToDev(const Record& r) {
        if (r.words() < 9) return;
        bool bottomUp = false;
        const QImage image = dib(r, 9, r.u(0) == 1, &bottomUp);
        if (image.isNull()) return;
        const double w = r.s(6), h = r.s(5), yDib = r.s(3), xDib = r.s(4);
        const double top = bottomUp ? image.height() - yDib - h : yDib;
        drawImage(image, QRectF(xDib, top, w, h), QPointF(r.s(8), r.s(7)), QSizeF(w, h),
                  quint32(R3_SRCCOPY) << 16);
    }

    void fillRegion(const RegionDef& region, const QBrush& brush) {
        if (!mapValid_) return;
        if (!painter_) {
            for (const QRectF& rect : region.rects) note(pic_.mapRect(rect));
            return;
        }
        QPainterPath path;
        path.addRegion(regionOf(region));
        if (!charge(deviceArea(path.boundingRect()) + region.rects.size())) return;
        painter_->fillPath(path, brush);
    }

    // GDI frames a region with a border `w` by `h` units wide inside it: the
    // region less what stays in it when moved by the border either way.
    void frameRegion(const RegionDef& region, const QBrush& brush, double w, double h) {
        if (!mapValid_ || !painter_) return fillRegion(region, Qt::NoBrush);
        const QRegion whole = regionOf(region);
        const int dx = int(std::clamp(std::abs(w) * scaleX(), 1.0, target_.width() + 1));
        const int dy = int(std::clamp(std::abs(h) * scaleY(), 1.0, target_.height() + 1));
        const QRegion inner = whole & whole.translated(dx, 0) & whole.translated(-dx, 0) &
                              whole.translated(0, dy) & whole.translated(0, -dy);
        const QRegion frame = whole - inner;
        if (!charge(deviceArea(frame.boundingRect()) +
                    double(whole.rectCount()) * kCostPerClipRect))
            return;
        QPainterPath path;
        path.addRegion(frame);
        painter_->fillPath(path, brush);
    }

    // ---- objects
    void createPen(const Record& r) {
        PenDef pen;
        if (r.words() >= 5) {
            pen.style = r.u(0);
            pen.width = std::abs(r.s(1));
            pen.color = colorRef(r.u32(3));
        }
        addObject(pen);
    }

    void createBrush(const Record& r) {
        BrushDef brush;
        if (r.words() >= 3) {
            brush.style = r.u(0);
            brush.color = colorRef(r.u32(1));
            brush.hatch = r.u(3);
        }
        addObject(brush);
    }

    void createDibPatternBrush(const Record& r) {
        BrushDef brush;
        brush.style = BS_DIBPATTERNPT;
        // A BS_PATTERN brush carries an old device-dependent bitmap: not
        // decoded, the brush paints nothing.
        if (r.words() >= 2 && r.u(0) != BS_PATTERN) brush.pattern = dib(r, 2, r.u(1) == 1);
        if (!brush.pattern.isNull() && painter_) {
            // Tiles in device pixels, whatever the painter's scale.
            brush.pattern.setDevicePixelRatio(1.0 / pixel_);
        }
        addObject(brush);
    }

    void createFont(const Record& r) {
        FontDef font;
        if (r.words() >= 9) {
            font.height = r.s(0);
            font.width = r.s(1);
            font.escapement = r.s(2);
            font.weight = r.s(4);
            font.italic = (r.u(5) & 0xFF) != 0;
            font.underline = (r.u(5) >> 8) != 0;
            font.strikeOut = (r.u(6) & 0xFF) != 0;
            font.charset = quint8(r.u(6) >> 8);
            font.pitchAndFamily = quint8(r.u(8) >> 8);
            const uchar* face = r.bytesFrom(9);
            const qsizetype room = std::min<qsizetype>(32, r.bytesLeftFrom(9));
            qsizetype length = 0;
            while (length < room && face[length] != 0) ++length;
            font.face = decodeText(QByteArray(reinterpret_cast<const char*>(face), length), 0);
        }
        addObject(font);
    }

    void createPalette(const Record& r) {
        PaletteDef palette;
        if (r.words() >= 2) {
            const qsizetype count = std::min<qsizetype>(r.u(1), (r.words() - 2) / 2);
            palette.colors.reserve(count);
            for (qsizetype i = 0; i < count; ++i) {
                const quint32 e = r.u32(2 + 2 * i);
                palette.colors.append(
                    qRgb(int(e & 0xFF), int((e >> 8) & 0xFF), int((e >> 16) & 0xFF)));
            }
        }
        addObject(palette);
    }

    void setPaletteEntries(const Record& r) {
        if (r.words() < 2) return;
        const qsizetype start = r.u(0);
        const qsizetype count = std::min<qsizetype>(r.u(1), (r.words() - 2) / 2);
        if (start + count > 65536) return;
        if (!charge(double(std::max(dc_.palette.size(), start + count)))) return;
        if (dc_.palette.size() < start + count) dc_.palette.resize(start + count, qRgb(0, 0, 0));
        for (qsizetype i = 0; i < count; ++i) {
            const quint32 e = r.u32(2 + 2 * i);
            dc_.palette[start + i] =
                qRgb(int(e & 0xFF), int((e >> 8) & 0xFF), int((e >> 16) & 0xFF));
        }
    }

    void createRegion(const Record& r) {
        RegionDef region;
        if (r.words() >= 11) {
            const int scans = r.s(5);
            qsizetype at = 11;
            for (int s = 0; s < scans && at + 3 <= r.words(); ++s) {
                const int count = r.u(at);
                const double top = r.s(at + 1), bottom = r.s(at + 2);
                if (count % 2 || at + 3 + count + 1 > r.words()) break;
                for (int k = 0; k < count && region.rects.size() < limits::kMaxRegionRects;
                     k += 2) {
                    const double left = r.s(at + 3 + k), right = r.s(at + 4 + k);
                    if (right > left && bottom > top)
                        region.rects.append(rectOf(left, top, right, bottom));
                }
                at += 3 + count + 1;
            }
            if (scans <= 0) {
                const QRectF box = rectOf(r.s(7), r.s(8), r.s(9), r.s(10));
                if (!box.isEmpty()) region.rects.append(box);
            }
        }
        addObject(region);
    }

    void selectObject(int index) {
        const Object* o = objectAt(index);
        if (!o) return;
        if (const auto* pen = std::get_if<PenDef>(o)) {
            dc_.pen = *pen;
        } else if (const auto* brush = std::get_if<BrushDef>(o)) {
            dc_.brush = *brush;
        } else if (const auto* font = std::get_if<FontDef>(o)) {
            dc_.font = *font;
        } else if (const auto* region = std::get_if<RegionDef>(o)) {
            setClip(regionOf(*region));
        }
    }

    Frame frame_;
    QPainter* painter_;
    QRectF target_;
    QRectF far_;
    QRegion baseClip_;  // the target, within any clip the painter had
    QTransform base_;   // the painter's own transform at the start
    QTransform view_;   // frame space to painter coordinates
    QTransform pic_;    // logical to painter coordinates
    bool mapValid_ = false;
    double pixel_ = 1.0;  // one device pixel in painter units
    bool textAllowed_ = false;

    Dc dc_;
    std::vector<Dc> saved_;
    int overflowSaves_ = 0;
    QPointF vpRef_;
    bool vpRefSet_ = false;
    std::vector<Object> objects_;
    std::set<int> free_;

    double work_ = 0;
    double budget_ = 0;
    bool exhausted_ = false;
    qint64 dibBudget_ = limits::kMaxTotalDibPixels;

    bool measured_ = false;
    QRectF measuredBounds_;
};

}  // namespace

bool play(const QByteArray& data, const Header& header, const Frame& frame, QPainter& painter,
          const QRectF& target) {
    if (!frame.view.isValid() || !frame.window.isValid() || !target.isValid()) return false;
    Player player(header, frame, &painter, target);
    return player.run(data, header.recordsStart);
}

std::optional<QRectF> measure(const QByteArray& data, const Header& header, const Frame& frame) {
    if (!frame.window.isValid()) return std::nullopt;
    Player player(header, frame, nullptr, QRectF());
    if (!player.run(data, header.recordsStart)) return std::nullopt;
    return player.bounds();
}

}  // namespace pictavo::wmf::detail
