#include "core/pictures/picture_format_sniffer.h"

#include <QtEndian>

namespace pictavo {

namespace {

quint16 word(const QByteArray& data, int offset)
{
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

bool isWmf(const QByteArray& head)
{
    if (head.size() >= 4 && qFromLittleEndian<quint32>(head.constData()) == 0x9AC6CDD7u)
        return true;  // placeable metafile
    // Plain metafile header: type 1 (memory) or 2 (disk), 9 words long,
    // version 1.0 or 3.0.
    if (head.size() < 6)
        return false;
    const quint16 type = word(head, 0);
    const quint16 version = word(head, 4);
    return (type == 1 || type == 2) && word(head, 2) == 9 && (version == 0x0100 || version == 0x0300);
}

}  // namespace

QByteArray sniffPictureFormat(const QByteArray& head)
{
    if (head.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return "png";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return "gif";
    if (head.startsWith("BM"))
        return "bmp";
    if (isWmf(head))
        return "wmf";
    return {};
}

}  // namespace pictavo
