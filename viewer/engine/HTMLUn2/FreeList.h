#pragma once
// A list that owns its entries: clearing or destroying it frees every entry, first to last.
#include <cstddef>
#include <memory>
#include <vector>

template <class T>
class TFreeList {
  public:
    TFreeList() = default;
    TFreeList(const TFreeList&) = delete;
    TFreeList& operator=(const TFreeList&) = delete;
    virtual ~TFreeList() { Clear(); }

    T* Add(std::unique_ptr<T> item) {
        FItems.push_back(std::move(item));
        return FItems.back().get();
    }
    T* Insert(std::size_t index, std::unique_ptr<T> item) {
        return FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(index), std::move(item))
            ->get();
    }
    // Frees the entry and closes the gap.
    void Delete(std::size_t index) {
        FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Hands the entry to the caller and closes the gap.
    std::unique_ptr<T> Extract(std::size_t index) {
        std::unique_ptr<T> item = std::move(FItems[index]);
        Delete(index);
        return item;
    }
    void Clear() {
        for (auto& item : FItems) item.reset();
        FItems.clear();
    }

    std::size_t Count() const { return FItems.size(); }
    bool Empty() const { return FItems.empty(); }
    T* operator[](std::size_t index) const { return FItems[index].get(); }
    T* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }

  private:
    std::vector<std::unique_ptr<T>> FItems;
};
