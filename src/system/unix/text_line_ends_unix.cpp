/*
 * Reports TextLineEnds::CrCrLfOrLf as this platform's line-end setting for text files.
 */
#include "system/text_line_ends.h"

namespace pictavo {

TextLineEnds platformTextLineEnds() { return TextLineEnds::CrCrLfOrLf; }

}  // namespace pictavo
