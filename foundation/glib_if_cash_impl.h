#pragma once
#include <mutex>
#include <type_traits>
#include <unordered_map>

#include "foundation/cash_data.h"
#include "foundation/glib_if_cash_def_monitor.h"
#include "foundation/ig_if_cash.h"

// The one design behind the three caches; they differ only in the key. The lock may be
// taken again by its owner, and an operation that uses another releases its own lock
// first, so monitors and released objects may call back into the cache.
template <class I, class Key, class Hash>
class GLibIfCashImpl : public GLibUnknown<I> {
public:
    using Arg = typename I::KeyArg;
    using Entry = CashDataOf<Key>;

    GLibIfCashImpl() : monitor_(new GLibIfCashDefMonitor) {}
    GLibIfCashImpl(const GLibIfCashImpl&) = delete;
    GLibIfCashImpl& operator=(const GLibIfCashImpl&) = delete;
    ~GLibIfCashImpl() override { (void)Clear(); }  // teardown

    [[nodiscard]] GResult Initialize(uint32_t budget) override {
        if (const GResult reset = Reset(); GFailed(reset)) return reset;
        return SetBudget(budget);
    }

    [[nodiscard]] GResult Reset() override { return Clear(); }

    [[nodiscard]] GResult SetBudget(uint32_t budget) override {
        Lock lock(mutex_);
        budget_ = budget;
        return kGOk;
    }

    [[nodiscard]] GResult Clear() override {
        Table dying;
        {
            Lock lock(mutex_);
            // Unlink first, so that entries dying in the table's order never reach a
            // neighbour that is already gone.
            for (Entry* e = head_; e;) {
                Entry* next = e->next;
                e->next = e->previous = nullptr;
                e = next;
            }
            head_ = tail_ = nullptr;
            stats_ = {};
            budget_ = 0;
            dying.swap(table_);
        }
        return kGOk;
    }

    [[nodiscard]] GResult Add(Arg arg, IUnknown* object, uint32_t size, int32_t userValue) override {
        (void)Remove(arg);  // infallible
        {
            Lock lock(mutex_);
            const Key key(MakeKey(arg));
            auto* entry = new Entry(key);
            table_[key] = ref_ptr<Entry>(entry);
            entry->object = ref_ptr<IUnknown>(object);
            entry->next = head_;
            if (head_) head_->previous = entry;
            head_ = entry;
            if (!tail_) tail_ = entry;
            entry->size = size;
            entry->userValue = userValue;
            (void)monitor_->OnTouch(object);  // best-effort
        }
        return Trim();
    }

    [[nodiscard]] GResult Find(Arg arg, ref_ptr<IUnknown>& out) override {
        Lock lock(mutex_);
        auto it = table_.find(MakeKey(arg));
        if (it == table_.end()) return kGFail;
        Entry* entry = it->second.Get();
        MoveToHead(entry);
        IUnknown* object = entry->object.Get();
        (void)monitor_->OnTouch(object);  // best-effort
        // A reference of the caller's own, so that the monitor sees it as one.
        if (object) out = ref_ptr<IUnknown>(object);
        return kGOk;
    }

    [[nodiscard]] GResult Remove(Arg arg) override {
        Lock lock(mutex_);
        auto it = table_.find(MakeKey(arg));
        if (it != table_.end()) Evict(it);
        return kGOk;
    }

    [[nodiscard]] GResult Trim() override {
        Lock lock(mutex_);
        stats_ = {};
        uint32_t running = 0;
        for (Entry* entry = head_; entry;) {
            Entry* next = entry->next;
            ++stats_.entriesSeen;
            stats_.sizeSeen += entry->size;
            if (monitor_->CanPurge(entry->object.Get())) {
                // The running total keeps what was evicted: once over budget, every
                // further purgeable entry towards the old end goes as well.
                running += entry->size;
                if (running <= budget_) {
                    ++stats_.entriesKept;
                    stats_.sizeKept += entry->size;
                } else {
                    Evict(table_.find(entry->key));
                }
            }
            entry = next;
        }
        return kGOk;
    }

    [[nodiscard]] GResult GetStats(GLibIfCashStats* stats) override {
        Lock lock(mutex_);
        if (stats) *stats = stats_;
        return kGFail;
    }

    bool Contains(Arg arg) override {
        Lock lock(mutex_);
        return table_.count(MakeKey(arg)) != 0;
    }

    uint32_t GetBudget() override {
        Lock lock(mutex_);
        return budget_;
    }

    [[nodiscard]] GResult SetMonitor(IGIfCashMonitor* monitor) override {
        if (!monitor) return kGFail;
        Lock lock(mutex_);
        monitor_ = ref_ptr<IGIfCashMonitor>(monitor);
        return kGOk;
    }

    size_t GetEntryCount() {
        Lock lock(mutex_);
        return table_.size();
    }

private:
    using Lock = std::lock_guard<std::recursive_mutex>;
    using Table = std::unordered_map<Key, ref_ptr<Entry>, Hash>;

    static Key MakeKey(Arg arg) {
        if constexpr (std::is_same_v<Arg, const char*>) return Key(arg ? arg : "");
        else return Key(arg);
    }

    void MoveToHead(Entry* entry) {
        if (entry == head_) return;
        if (entry == tail_) tail_ = entry->previous;
        if (entry->previous) entry->previous->next = entry->next;
        if (entry->next) entry->next->previous = entry->previous;
        entry->previous = nullptr;
        entry->next = head_;
        if (head_) head_->previous = entry;
        head_ = entry;
    }

    void Evict(typename Table::iterator it) {
        Entry* entry = it->second.Get();
        (void)monitor_->OnRemove(entry->object.Get());  // best-effort
        if (entry == tail_) tail_ = entry->previous;
        if (entry == head_) head_ = entry->next;
        // Taken out of the table before it dies, so that its object's destructor finds
        // the table consistent.
        ref_ptr<Entry> dying = it->second;
        table_.erase(it);
    }

    std::recursive_mutex mutex_;
    GLibIfCashStats stats_;
    Entry* tail_ = nullptr;
    Entry* head_ = nullptr;
    uint32_t budget_ = 0;
    Table table_;
    ref_ptr<IGIfCashMonitor> monitor_;
};
