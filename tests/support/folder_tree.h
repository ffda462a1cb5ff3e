#pragma once
// Builds a folder tree from its description in text, one entry a line:
//   d PATH           a folder
//   f PATH TEXT      a file holding TEXT and a newline
//   l PATH /TARGET   a link to TARGET, a path from the tree's root; written as
//                    a relative link, as sysfs writes its links
// Empty lines and lines starting with # are skipped. The device trees of the
// drive tests are kept this way (sysfs names hold colons, which some systems
// refuse in file names).

#include <QByteArray>
#include <QString>

namespace pictavo::test {

// Builds the tree under `root`; empty on success, else what went wrong and on
// which line. A path or target that would lead out of the root (through ..)
// is refused.
QString buildFolderTree(const QByteArray& description, const QString& root);

}  // namespace pictavo::test
