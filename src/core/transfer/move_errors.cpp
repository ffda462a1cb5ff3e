/*
 * Gives MoveError a std::error_category of its own, so a MoveError becomes a std::error_code that
 * never equals a system code with the same number. It also turns any error_code into the sentence
 * a failure report shows. The category is one function-local static, and the category test in
 * moveFailureText depends on every code made here pointing at that one object.
 */
#include "core/transfer/move_errors.h"

#include <string>

namespace pictavo {

namespace {

class MoveErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "pictavo.move"; }
    // For logs and test output; the user sees moveFailureText().
    std::string message(int value) const override {
        switch (static_cast<MoveError>(value)) {
            case MoveError::CopyDiffers:
                return "copy differs from its source";
            case MoveError::SameFile:
                return "source and destination are one file";
        }
        return "unknown move error";
    }
};

}  // namespace

const std::error_category& moveErrorCategory() {
    static const MoveErrorCategory category;
    return category;
}

std::error_code make_error_code(MoveError error) {
    return {static_cast<int>(error), moveErrorCategory()};
}

QString moveFailureText(const std::error_code& error) {
    if (error.category() == moveErrorCategory()) {
        switch (static_cast<MoveError>(error.value())) {
            case MoveError::CopyDiffers:
                return kCopyDiffersText;
            case MoveError::SameFile:
                return kSameFileText;
        }
    }
    // This is a comparison with the generic condition, so the operation_canceled code that
    // VerifiedMove makes on a stop gets the stop text.
    if (error == std::errc::operation_canceled) return kStoppedText;
    return QString::fromLocal8Bit(error.message());
}

}  // namespace pictavo
