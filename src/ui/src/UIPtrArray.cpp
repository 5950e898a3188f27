// CStdPtrArray: slots from malloc/realloc; capacities run 0, 11, 22, 44, ...

#include "UIPtrArray.h"

#include <cstdlib>
#include <cstring>

namespace {

const int kFirstCapacity = 11;

}  // namespace

CStdPtrArray::CStdPtrArray(int prealloc) : m_ppVoid(nullptr), m_nCount(0), m_nAllocated(0)
{
    // A zero or negative preallocation leaves no storage; a failed malloc leaves the capacity 0,
    // so the first Add allocates anew.
    if (prealloc <= 0)
        return;
    m_ppVoid = static_cast<void**>(malloc(prealloc * sizeof(void*)));
    if (m_ppVoid != nullptr)
        m_nAllocated = prealloc;
}

CStdPtrArray::CStdPtrArray(const CStdPtrArray& other) : m_ppVoid(nullptr), m_nCount(0), m_nAllocated(0)
{
    // Only the pointers are copied, and the copy's capacity follows the growth schedule rather
    // than other's.
    for (int i = 0; i < other.GetSize(); ++i)
        Add(other.GetAt(i));
}

CStdPtrArray::~CStdPtrArray() { free(m_ppVoid); }

void CStdPtrArray::Empty()
{
    free(m_ppVoid);
    m_ppVoid = nullptr;
    m_nCount = 0;
    m_nAllocated = 0;
}

void CStdPtrArray::Resize(int n)
{
    // The contents are discarded and n null slots are given, all counted; on failure the array
    // stays empty.
    Empty();
    if (n <= 0)
        return;
    m_ppVoid = static_cast<void**>(calloc(n, sizeof(void*)));
    if (m_ppVoid == nullptr)
        return;
    m_nCount = n;
    m_nAllocated = n;
}

bool CStdPtrArray::Reserve(int count)
{
    // Storage grows only when the count reaches the capacity, by one doubling: with 11 slots full,
    // Add asks for 12 and gets 22. On failure the old block and contents stay.
    if (count < m_nAllocated)
        return true;
    const int capacity = m_nAllocated > 0 ? m_nAllocated * 2 : kFirstCapacity;
    void** slots = static_cast<void**>(realloc(m_ppVoid, capacity * sizeof(void*)));
    if (slots == nullptr)
        return false;
    m_ppVoid = slots;
    m_nAllocated = capacity;
    return true;
}

bool CStdPtrArray::Add(void* p)
{
    if (!Reserve(m_nCount + 1))
        return false;
    m_ppVoid[m_nCount++] = p;
    return true;
}

bool CStdPtrArray::InsertAt(int i, void* p)
{
    // Inserting at the end is an append; otherwise later slots shift up one.
    if (i == m_nCount)
        return Add(p);
    if (i < 0 || i > m_nCount || !Reserve(m_nCount + 1))
        return false;
    memmove(m_ppVoid + i + 1, m_ppVoid + i, (m_nCount - i) * sizeof(void*));
    m_ppVoid[i] = p;
    ++m_nCount;
    return true;
}

bool CStdPtrArray::SetAt(int i, void* p)
{
    if (i < 0 || i >= m_nCount)
        return false;
    m_ppVoid[i] = p;
    return true;
}

bool CStdPtrArray::Remove(int i)
{
    if (i < 0 || i >= m_nCount)
        return false;
    // The tail shifts down one; the capacity is kept.
    memmove(m_ppVoid + i, m_ppVoid + i + 1, (m_nCount - i - 1) * sizeof(void*));
    --m_nCount;
    return true;
}

int CStdPtrArray::Find(void* p) const
{
    for (int i = 0; i < m_nCount; ++i) {
        if (m_ppVoid[i] == p)
            return i;
    }
    return -1;
}

