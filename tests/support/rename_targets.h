#pragma once
// The rows every test of a rename without replacing goes through: the new
// name is free, or taken by a file, a link to nothing, or a folder. A free
// name must be renamed; a taken one refused with both entries as they were.

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <system_error>

namespace pictavo::test {

enum class RenameTarget { Absent, File, DanglingLink, Folder };

inline const RenameTarget kRenameTargets[] = {RenameTarget::Absent, RenameTarget::File,
                                              RenameTarget::DanglingLink, RenameTarget::Folder};

const char* nameOf(RenameTarget target);

using RenameCall = std::function<std::error_code(const QString& from, const QString& to)>;

// In an empty `folder`, puts the file photo.jpg and the target Beach.jpg of
// the given kind, renames photo.jpg to Beach.jpg with `rename`, and checks
// the outcome. False with the reason when the folder's file system cannot
// hold that kind of target (exFAT has no links).
bool canMake(const QString& folder, RenameTarget target, QString& whyNot);
::testing::AssertionResult renamedOrRefusedIntact(const QString& folder, RenameTarget target,
                                                  const RenameCall& rename);

}  // namespace pictavo::test
