#pragma once
// What ends a line of a text file on this platform.

namespace pictavo {

enum class TextLineEnds {
    CrOrCrLf,    // Windows: a line feed alone is text
    CrCrLfOrLf,  // Linux: text files end their lines with a line feed alone
};

TextLineEnds platformTextLineEnds();

}  // namespace pictavo
