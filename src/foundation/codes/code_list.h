// An enumeration with texts is written once, as a list of ROW(name, value, display text). The header expands the list
// into the enumerators and code_texts.cpp expands it into the table behind the enumeration's text function.
//
// A text function gives the display text when `displayForm` is true and the enumerator's own name otherwise. A value
// that is not in the list gives an empty text. The values stand in registers, driver messages and stored settings, so
// they never change.
#pragma once

#define ZYL4_ENUMERATOR(name, value, display) name = (value),
