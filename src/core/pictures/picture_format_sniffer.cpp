/*
 * Names a picture's format from its first bytes by checking fixed signatures in turn, so the first
 * match wins, and returns a short name or an empty array when none fits. sniffPictureFormat needs
 * only the bytes; pictureFormatOf also takes the file name, for the one case that the bytes leave
 * open: camera RAW laid out as TIFF.
 */
#include "core/pictures/picture_format_sniffer.h"

#include "core/browsing/picture_endings.h"

#include <QFileInfo>
#include <QtEndian>

namespace pictavo {

namespace {

quint16 word(const QByteArray& data, int offset)
{
    // Reads two bytes at `offset`; the caller must first check that offset + 2 fits within the
    // data.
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
    // The size check above covers these reads: the one at offset 4 reaches byte 5, the last of
    // six.
    const quint16 type = word(head, 0);
    const quint16 version = word(head, 4);
    return (type == 1 || type == 2) && word(head, 2) == 9 && (version == 0x0100 || version == 0x0300);
}

// An ISO media file ("ftyp" box first) of a HEIF brand, or a RAW one.
QByteArray isoMediaFormat(const QByteArray& head)
{
    // The box type sits at bytes 4 to 7 and the brand at bytes 8 to 11, so a head shorter than 12
    // bytes cannot be judged.
    if (head.size() < 12 || head.mid(4, 4) != "ftyp")
        return {};
    static const QByteArrayList heifBrands = {"heic", "heix", "hevc", "hevx", "heim", "heis",
                                              "hevm", "hevs", "mif1", "msf1", "avif", "avis"};
    const QByteArray brand = head.mid(8, 4);
    if (heifBrands.contains(brand))
        return "heif";
    if (brand == "crx ")
        return "raw";
    return {};
}

bool isTiff(const QByteArray& head)
{
    // The explicit length keeps the embedded NUL in the comparison; a plain literal would end at
    // it.
    return head.startsWith(QByteArrayView("II*\0", 4)) ||
           head.startsWith(QByteArrayView("MM\0*", 4));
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
    // Olympus, Panasonic and Fujifilm RAW files.
    if (head.startsWith("IIRO") || head.startsWith("IIRS") || head.startsWith("MMOR") ||
        head.startsWith(QByteArrayView("IIU\0", 4)) || head.startsWith("FUJIFILMCCD-RAW"))
        return "raw";
    // Last in line, so anything no earlier check claimed ends here, and its result is empty when
    // it is not ISO media either.
    return isoMediaFormat(head);
}

QByteArray pictureFormatOf(const QByteArray& head, const QString& fileName)
{
    const QByteArray format = sniffPictureFormat(head);
    // Plain TIFF is never named by the sniffer, so a TIFF whose lowercased ending ("DNG" gives
    // "dng") is not listed stays empty and goes to Qt's readers.
    if (format.isEmpty() && isTiff(head) &&
        kTiffCameraRawEndings.contains(QFileInfo(fileName).suffix().toLower()))
        return "raw";
    return format;
}

}  // namespace pictavo
