#pragma once
// Qt's image readers, set up the one way the loader reads with.

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <memory>
#include <optional>

#include "core/pictures/jpeg/jpeg_stream.h"

namespace pictavo {

// A reader on `device`, from its start: for `format` alone, or for whatever
// the data is when `format` is empty. Qt's own allocation limit is raised to
// our memory budget, so that ours alone decides; Qt does not turn the picture
// (the loader turns it after the read: Qt's own turn drops the colour space);
// the last scaling step after the decoder's own reduction is smooth. The
// caller has passed the gate of Qt's plug-ins (qt_decoder_gate.h).
std::unique_ptr<QImageReader> qtImageReader(QIODevice& device, const QByteArray& format);

// The JPEG in `bytes`, whose segments `stream` was read from, decoded by Qt's
// reader at `storedTarget` (as stored, no turn); empty when it cannot be
// read, not at that size, or its data cannot hold what its header claims.
std::optional<QImage> readJpegWithQt(const jpeg::Stream& stream, const QByteArray& bytes,
                                     QSize storedTarget);

}  // namespace pictavo
