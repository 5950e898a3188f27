#pragma once
// The string table as CResourceMgr::SetResourePath loaded it last.

#include <string>

// Whether the table has an entry of that name; false before a table was loaded.
bool StringTableHas(const std::wstring& name);
