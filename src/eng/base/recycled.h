#pragma once

#include <cstddef>
#include <new>

namespace eng {

// Keeps the blocks of finished objects of one class for the next ones. For the short-lived actions
// that a turn makes by the dozen (a ripple, a burst of pops), where the allocator's general path
// costs more than the action's own work. Blocks are kept for the life of the program; their number
// is the most that ever lived at once. Not thread-safe: actions live on the main thread.
template <class T>
class Recycled {
  public:
    static void* operator new(std::size_t size) {
        if (size != sizeof(T) || !spare_) return ::operator new(size);
        void* block = spare_;
        spare_ = spare_->next;
        return block;
    }
    static void operator delete(void* block, std::size_t size) {
        if (size != sizeof(T)) {
            ::operator delete(block);
            return;
        }
        auto* entry = static_cast<Spare*>(block);
        entry->next = spare_;
        spare_ = entry;
    }

  private:
    struct Spare {
        Spare* next;
    };
    static inline Spare* spare_ = nullptr;
};

}  // namespace eng
