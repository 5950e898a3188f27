#pragma once
// What an image-attribute string names.

#include "UIString.h"

// The image file that the string draws: its "file" (or "res"), else the whole text.
CUIString ImageFileOf(const wchar_t* image);
