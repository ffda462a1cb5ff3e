/*
 * Plays a metafile's records in order, either onto a painter or without one to measure the drawn
 * bounds. run walks the records with RecordReader, dispatch hands each to its handler through the
 * shared PlayState, and the canvas's work budget is checked after every record. play and measure
 * differ only in the painter they build the state with and in what they return.
 */
#include "core/pictures/wmf/wmf_playback.h"

#include "core/pictures/wmf/wmf_dc_records.h"
#include "core/pictures/wmf/wmf_object_records.h"
#include "core/pictures/wmf/wmf_play_state.h"
#include "core/pictures/wmf/wmf_raster.h"
#include "core/pictures/wmf/wmf_regions.h"
#include "core/pictures/wmf/wmf_shapes.h"
#include "core/pictures/wmf/wmf_text_out.h"

namespace pictavo::wmf::detail {

namespace {

// Hands each record to the part that plays it.
void dispatch(PlayState& s, const Record& r) {
    // Functions with no case here, SaveDC and the mapping, colour and mode records among them, and
    // any unknown function, fall to setDcState.
    switch (r.function) {
        case LINETO:
            lineTo(s, r);
            break;
        case POLYLINE:
        case POLYGON:
            polygon(s, r);
            break;
        case POLYPOLYGON:
            polyPolygon(s, r);
            break;
        case RECTANGLE:
            rectangle(s, r);
            break;
        case ROUNDRECT:
            roundRect(s, r);
            break;
        case ELLIPSE:
            ellipse(s, r);
            break;
        case ARC:
        case PIE:
        case CHORD:
            arc(s, r);
            break;
        case SETPIXEL:
            setPixel(s, r);
            break;
        case TEXTOUT:
            textOut(s, r);
            break;
        case EXTTEXTOUT:
            extTextOut(s, r);
            break;
        case PATBLT:
            patBlt(s, r);
            break;
        case DIBBITBLT:
            dibBitBlt(s, r);
            break;
        case DIBSTRETCHBLT:
            dibStretchBlt(s, r);
            break;
        case STRETCHDIB:
            stretchDib(s, r);
            break;
        case SETDIBTODEV:
            setDibToDev(s, r);
            break;
        case CREATEPENINDIRECT:
            createPen(s, r);
            break;
        case CREATEBRUSHINDIRECT:
            createBrush(s, r);
            break;
        case CREATEFONTINDIRECT:
            createFont(s, r);
            break;
        case CREATEPALETTE:
            createPalette(s, r);
            break;
        case CREATEREGION:
            createRegion(s, r);
            break;
        case DIBCREATEPATTERNBRUSH:
            createDibPatternBrush(s, r);
            break;
        // These create kinds not drawn with, but each still takes a slot so later object indexes
        // match the file.
        case CREATEPATTERNBRUSH:
        case CREATEBITMAPINDIRECT:
        case CREATEBITMAP:
        case CREATEBRUSH:
            createUnsupported(s, r);
            break;
        case SELECTOBJECT:
            selectObject(s, r);
            break;
        case DELETEOBJECT:
            deleteObject(s, r);
            break;
        case SELECTPALETTE:
            selectPalette(s, r);
            break;
        case SETPALENTRIES:
            setPaletteEntries(s, r);
            break;
        case SELECTCLIPREGION:
            selectClipRegion(s, r);
            break;
        case INTERSECTCLIPRECT:
        case EXCLUDECLIPRECT:
            clipRect(s, r);
            break;
        case OFFSETCLIPRGN:
            offsetClipRegion(s, r);
            break;
        case FILLREGION:
        case FRAMEREGION:
            fillOrFrameRegion(s, r);
            break;
        case PAINTREGION:
            paintRegion(s, r);
            break;
        default:
            setDcState(s, r);  // the rest change nothing that is drawn, or are unknown
            break;
    }
}

// Plays the records from `start`; false when they are damaged or spend the
// work budget.
bool run(PlayState& s, const QByteArray& data, qsizetype start) {
    // begin and end bracket the walk on every path, a damaged or over-budget file included.
    s.canvas.begin();
    RecordReader reader(data, start);
    Record r;
    bool ok = true;
    while (reader.next(r)) {
        dispatch(s, r);
        // The check follows the handler, so the record that spends the budget has already played
        // when the walk stops.
        if (s.canvas.budget().exhausted()) {
            ok = false;
            break;
        }
    }
    // A walk stopped by a bad record size or the record limit fails even though every record
    // before it played.
    if (reader.failed()) ok = false;
    s.canvas.end();
    return ok;
}

}  // namespace

bool play(const QByteArray& data, const Header& header, const Frame& frame, QPainter& painter,
          const QRectF& target) {
    // An invalid view, window or target plays nothing and reports failure.
    if (!frame.view.isValid() || !frame.window.isValid() || !target.isValid()) return false;
    PlayState state(header, frame, &painter, target);
    return run(state, data, header.recordsStart);
}

std::optional<QRectF> measure(const QByteArray& data, const Header& header, const Frame& frame) {
    // Only the window is checked: with no painter the view and target do not enter the transform.
    if (!frame.window.isValid()) return std::nullopt;
    PlayState state(header, frame, nullptr, QRectF());
    // A damaged or over-budget file gives no bounds rather than partial ones.
    if (!run(state, data, header.recordsStart)) return std::nullopt;
    return state.canvas.bounds();
}

}  // namespace pictavo::wmf::detail
