#pragma once
// The bounds that keep a damaged or hostile JPEG from making the preview
// search read without end: an MPF index holds room for thousands of entries,
// each naming any byte range of the file. Each bound is far above what a
// camera writes.

#include <QtGlobal>

namespace pictavo::jpeg::limits {

// MP entries looked at in one index, and candidates tried in one file
// (cameras write the main image and one or two previews).
inline constexpr int kMaxMpEntries = 8;
inline constexpr int kMaxPreviewCandidates = 8;
// The bytes of a candidate read to find its frame header (its size), before
// anything more of it is read: the segments that come first are small.
inline constexpr qint64 kCandidateHeadBytes = 64 * 1024;
// Everything the preview search reads of one file, heads and whole previews
// together; a full HD preview takes about a megabyte.
inline constexpr qint64 kPreviewReadBudget = 4 * 1024 * 1024;

}  // namespace pictavo::jpeg::limits
