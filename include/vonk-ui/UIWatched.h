#pragma once
// CWatched: a pointer to a control or window that the holder does not own, which answers
// null once its target is deleted; CWatchedInterface, the same for an interface of a control;
// CUILifetime, the token that a watched class holds for them.

#include <cstdint>

class CUIControl;

// The liveness token of a control or window. While its holder lives it owns a cell of a
// pool, which holds a serial that no other holder has had; when the holder goes the cell is
// emptied and later handed on to another holder with a new serial. A watch keeps the cell and
// the serial and reads its target as alive while the cell still holds that serial: taking,
// copying and dropping a watch count nothing, and a watch may outlive its target for any time.
// Like the library, it runs on one thread. Cells are never freed; a serial is never reused.
class CUILifetime {
public:
    // What a watch keeps. One made by default stands for nothing and reads as gone.
    struct Token {
        const std::uint64_t* cell = &kNoHolder;
        std::uint64_t serial = 1;

        bool Alive() const { return *cell == serial; }
    };

    CUILifetime() : m_cell(TakeCell()) {}
    ~CUILifetime() { End(); }
    CUILifetime(const CUILifetime&) = delete;
    CUILifetime& operator=(const CUILifetime&) = delete;

    // A token that reads alive until End; one asked for after End reads gone at once.
    Token Watch() const { return m_cell ? Token{m_cell, *m_cell} : Token{}; }
    // The holder is gone for its watches from now on; the destructor ends it too.
    void End()
    {
        if (m_cell == nullptr)
            return;
        GiveBack(m_cell);
        m_cell = nullptr;
    }

private:
    // Serials are odd. An empty cell holds the address of the next empty one (or 0), which is
    // even, so that a watch never finds its serial there.
    static constexpr int kCellsPerBlock = 512;
    // The cell of a token that stands for nothing.
    static constexpr std::uint64_t kNoHolder = 0;

    struct Pool {
        std::uint64_t* firstEmpty;
        // The cells of the newest block that no holder has had yet.
        std::uint64_t* unused;
        std::uint64_t* unusedEnd;
        std::uint64_t nextSerial;
    };
    // One pool per library that holds lifetimes: the holder's constructor and destructor take
    // and give back its cell in the same one.
    static inline Pool s_pool{nullptr, nullptr, nullptr, 1};

    static std::uint64_t* TakeCell()
    {
        std::uint64_t* cell = s_pool.firstEmpty;
        if (cell != nullptr) {
            s_pool.firstEmpty = reinterpret_cast<std::uint64_t*>(static_cast<std::uintptr_t>(*cell));
        } else {
            if (s_pool.unused == s_pool.unusedEnd) {
                s_pool.unused = new std::uint64_t[kCellsPerBlock];
                s_pool.unusedEnd = s_pool.unused + kCellsPerBlock;
            }
            cell = s_pool.unused++;
        }
        *cell = s_pool.nextSerial;
        s_pool.nextSerial += 2;
        return cell;
    }

    static void GiveBack(std::uint64_t* cell)
    {
        *cell = reinterpret_cast<std::uintptr_t>(s_pool.firstEmpty);
        s_pool.firstEmpty = cell;
    }

    std::uint64_t* m_cell;
};

// T is CUIControl, CUIWindow or a class derived from them: anything with GetLifetime.
// A target counts as gone from the moment its deletion begins for a window, and once
// CUIControl's own destructor has run for a control (its destroy handler still sees it).
template <class T>
class CWatched {
public:
    CWatched() = default;
    CWatched(T* target) : m_target(target)
    {
        if (target)
            m_alive = target->GetLifetime();
    }

    T* Get() const { return m_alive.Alive() ? m_target : nullptr; }
    // Reads as the raw pointer it stands for, so that code written for one keeps working.
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    // True when this watches target, alive or not: for taking a link apart without reading it.
    bool Is(const void* target) const { return m_target == target; }

private:
    T* m_target = nullptr;
    CUILifetime::Token m_alive;
};

// An interface of a control that the holder does not own, such as an item's link to its
// list: it reads as the interface pointer, and as null once the control is deleted.
template <class I>
class CWatchedInterface {
public:
    CWatchedInterface() = default;
    // part is control's interface, or null for none.
    CWatchedInterface(CUIControl* control, I* part) : m_control(part ? control : nullptr), m_part(part) {}

    I* Get() const { return m_control ? m_part : nullptr; }
    operator I*() const { return Get(); }
    I* operator->() const { return Get(); }

private:
    CWatched<CUIControl> m_control;
    I* m_part = nullptr;
};
