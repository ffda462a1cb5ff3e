#pragma once
// The bounds that keep a damaged or hostile metafile from hanging the player
// or making it allocate without limit. Each one is far above what real clip
// art needs.

#include <QtGlobal>

namespace pictavo::wmf::limits {

// Records walked in one file; more makes the file "not a picture".
inline constexpr qsizetype kMaxRecords = 1'000'000;
// Slots of the object table (the format indexes it with 16 bits).
inline constexpr int kMaxObjects = 65535;
// SaveDC levels kept; deeper saves are counted but keep no state.
inline constexpr int kMaxSaveDepth = 256;
// One embedded bitmap: each side, and its pixels (64 MB decoded).
inline constexpr int kMaxDibSide = 16384;
inline constexpr qint64 kMaxDibPixels = 16LL * 1024 * 1024;
// All embedded bitmaps of one playing together.
inline constexpr qint64 kMaxTotalDibPixels = 128LL * 1024 * 1024;
// Rectangles of one region object.
inline constexpr int kMaxRegionRects = 16384;
// A rendered picture: each side, and its pixels (256 MB).
inline constexpr int kMaxRenderSide = 32767;
inline constexpr qint64 kMaxRenderPixels = 64LL * 1024 * 1024;
// A natural size beyond this many pixels a side is not a sane picture.
inline constexpr int kMaxNaturalSide = 65536;
// A plain file (no placeable header) has no physical size; its natural size
// is kept within this many pixels a side at 96 DPI.
inline constexpr int kMaxPlainSide = 1024;
// Painting work, in pixels touched (drawn areas clipped to the picture, plus
// points and decoded bitmap pixels): a fixed allowance plus so many times the
// picture's area. Past it the file is treated as hostile.
inline constexpr double kWorkAllowance = 1.0e9;
inline constexpr double kWorkPerPictureArea = 64.0;
// Text larger than this many device pixels is not drawn.
inline constexpr double kMaxTextPixels = 16384.0;
// Accepted logical DPI.
inline constexpr double kMinDpi = 1.0;
inline constexpr double kMaxDpi = 20000.0;

}  // namespace pictavo::wmf::limits
