#pragma once
// Why a verified copy failed: the system's errors as std::error_code, and
// the faults that only the move itself can find as codes of its own. The
// wording shown for any of them is picked in one place, moveFailureText().

#include <QString>
#include <system_error>

namespace pictavo {

enum class MoveError {
    CopyDiffers = 1,  // the copy read back from the medium is not its source
    SameFile,         // the destination is the source itself (a link, a second mount)
};

const std::error_category& moveErrorCategory();
std::error_code make_error_code(MoveError error);

// The texts of our own, where no system error describes the fault.
inline const QString kCopyDiffersText =
    QStringLiteral("The copy read back from the disk differs from the original.");
inline const QString kSameFileText =
    QStringLiteral("The original and the copy would be the same file.");
inline const QString kStoppedText = QStringLiteral("The move was stopped.");

// What a failure report says about `error`: our own text for the move's
// faults and for a stop (errc::operation_canceled), the platform's
// description of every other error.
QString moveFailureText(const std::error_code& error);

}  // namespace pictavo

template <>
struct std::is_error_code_enum<pictavo::MoveError> : std::true_type {};
