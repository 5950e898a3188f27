#pragma once
// CStdPtrArray: a growable array of untyped pointers that it never deletes.

#include "UIExport.h"

class UILIB_API CStdPtrArray {
public:
    CStdPtrArray(int prealloc = 0);
    CStdPtrArray(const CStdPtrArray& other);
    CStdPtrArray& operator=(const CStdPtrArray&) = delete;
    ~CStdPtrArray();

    void Empty();
    void Resize(int n);
    bool IsEmpty() const { return m_nCount == 0; }
    bool Add(void* p);
    bool InsertAt(int i, void* p);
    bool SetAt(int i, void* p);
    bool Remove(int i);
    int Find(void* p) const;
    int GetSize() const { return m_nCount; }
    void** GetData() { return m_ppVoid; }
    void* GetAt(int i) const { return i >= 0 && i < m_nCount ? m_ppVoid[i] : nullptr; }
    void* operator[](int i) const { return m_ppVoid[i]; }

private:
    // Makes room for count elements; false leaves the slots as they were.
    bool Reserve(int count);

    void** m_ppVoid;
    int m_nCount;
    int m_nAllocated;
};
