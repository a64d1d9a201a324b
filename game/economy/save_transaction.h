// SaveTransaction: changes to several saved values that belong together: a purchase (the coins and
// the shop), a sign-in or a gift claim (its state and its reward). Each part stages the keys it
// writes and what it changes in memory once they are saved. commit writes every key in one
// transaction and only then applies the changes in memory, in the order they were added; a failed
// commit applies none of them, logs one error naming what was being saved, and returns false.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/store/pref_store.h"

namespace gg {

class SaveTransaction {
public:
    // `what` completes the error line "cannot save <what>: ...", e.g. "the purchase of item 3".
    explicit SaveTransaction(std::string what) : what_(std::move(what)) {}

    void stage(std::function<void(PrefBatch&)> keys) { stages_.push_back(std::move(keys)); }
    void onSaved(std::function<void()> apply) { applies_.push_back(std::move(apply)); }
    bool commit();

private:
    std::string what_;
    std::vector<std::function<void(PrefBatch&)>> stages_;
    std::vector<std::function<void()>> applies_;
};

}  // namespace gg
