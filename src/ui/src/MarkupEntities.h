#pragma once
// The "&" of a markup file that begins neither one of XML's five entities nor a
// well-formed character reference: the parser keeps such text as written, silently.

class CUIString;

// One line, at "file:line:column", for each such "&" in the text and attribute values of
// the file at path, up to a bound; nothing for a file without "&".
void ReportStrayAmpersands(const CUIString& path);
