// A list of labelled values as lines of text.
#pragma once

#include <ostream>

#include "foundation/video/vpid.h"

// One line for each pair, with no line feed after the last. A label gets what it lacks of a closing ": ", unless it
// ends in a blank; a pair without a label leaves its line empty.
std::ostream& PrintLabelValuePairs(std::ostream& stream, const LabelValuePairs& pairs);
