#pragma once
// Which files the system's JPEG library reads to the end without an error,
// beyond what our stream reader (jpeg_stream.h) checks: a picture the
// general route fails on must not be shown by the full-size route either.
// Both checks are stricter than the library where that is simpler: a file
// refused here only goes to the general route.

#include <QtGlobal>

namespace pictavo::jpeg {

// The segments from the start marker to the scan at `scanOffset`: one start
// marker, one frame (sequential Huffman) and one scan, each of the exact
// length its components give, a restart interval of the exact length, and
// no other segment than tables, application data and comments; no stray
// bytes between them.
bool headerAsTheLibraryReadsIt(const uchar* data, qsizetype scanOffset);

// After the scan at `scan`: stray bytes, restart markers, application data
// and comments up to the end marker or the data's end, where the library
// supposes one. It fails on an unknown marker and on a second frame, scan,
// table or start marker.
bool endAsTheLibraryReadsIt(const uchar* scan, const uchar* end);

}  // namespace pictavo::jpeg
