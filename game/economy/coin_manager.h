// CoinManager: the coin wallet. The amount is one never-negative integer of any size (GMP), cached
// class-wide, stored as plain decimal text under "COIN_PREF_KEY" and announced to the listeners in its
// short display form (BigToString: 1.2K, 35.6M, ...) on every change. The instance only serves the
// debug key C (+100000).
#pragma once
#include <gmpxx.h>

#include <functional>
#include <optional>
#include <string>

#include "game/economy/save_transaction.h"
#include "game/framework/manager_base.h"
#include "platform/core/event.h"

namespace gg {

class CoinManager : public ManagerBase {
public:
    static constexpr const char* COIN_PREF_KEY = "COIN_PREF_KEY";
    static constexpr const char* INIT_COIN = "600";
    // Where a stored amount that did not parse is kept before the wallet first overwrites it.
    static constexpr const char* kDamagedCoinKey = "COIN_PREF_KEY_DAMAGED";
    static constexpr int kDebugCoins = 100000;

    // Listeners get the display text; a listener with an owner is skipped once the owner is destroyed.
    static Event<std::string> UpdateCoin;
    static bool firstget;
    static mpz_class _coin;

    // The amount. The first read loads the stored text (600 when absent) and writes it back normalized.
    static mpz_class Coin();
    // Stores, then caches and announces a new amount. Throws std::invalid_argument for a negative one.
    // False (with an error logged, the amount unchanged) when the store refuses the write.
    static bool SetCoin(const mpz_class& value);
    // The same change as a part of `save`: the amount is stored with the save's other keys, and
    // cached and announced once the save has committed. Throws std::invalid_argument for a negative one.
    static void StageCoin(SaveTransaction& save, const mpz_class& value);
    static std::string CoinStr() { return BigToString(Coin()); }

    // Calls the listener once with the current text, then keeps it. Returns an id for RemoveListener.
    static int OnCoinChanged(std::function<void(std::string)> listener, const Referable* owner = nullptr);
    template <class C>
    static int OnCoinChanged(C* owner, void (C::*handler)(std::string)) {
        (owner->*handler)(CoinStr());
        return UpdateCoin.add(owner, handler);
    }
    static void RemoveListener(int id) { UpdateCoin.remove(id); }

    // The display text: up to three digits as they are, then the leading group of thousands with one
    // decimal digit (cut, never rounded; left out when the next digits are all 0) and its suffix. Past
    // the suffix table (73 digits and more) the form is <digit>[.<digit>]e<exponent>, e.g. 1.2e75.
    static std::string BigToString(const mpz_class& amount);

    // The debug key: C adds 100000.
    void everyFrame() override;

    // For tests and tools: an empty cache (the next read loads the store again) and no listeners.
    static void ResetStatics();

private:
    // The stored text of a damaged save, kept until the first write moves it aside.
    static std::optional<std::string> damagedText_;
    static void load();
};

}  // namespace gg
