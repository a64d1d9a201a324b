#include "game/economy/coin_manager.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/input/input_state.h"
#include "platform/runtime/engine.h"

namespace gg {

GG_REGISTER(CoinManager, ManagerBase, "CoinManager") {}

Event<std::string> CoinManager::UpdateCoin;
bool CoinManager::firstget = true;
mpz_class CoinManager::_coin = 0;
std::optional<std::string> CoinManager::damagedText_;

namespace {
constexpr std::array<const char*, 24> kSuffixes = {"",   "K",  "M", "B", "t", "q",  "Q",  "S",
                                                   "O",  "n",  "d", "U", "D", "T",  "Qt", "Qd",
                                                   "Sd", "St", "N", "v", "c", "AM", "PM", "Af"};

// Plain decimal digits only: GMP itself would also take white space and a sign.
bool isDecimal(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool allZero(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == '0'; });
}
}  // namespace

void CoinManager::ResetStatics() {
    UpdateCoin.clear();
    firstget = true;
    _coin = 0;
    damagedText_.reset();
}

void CoinManager::load() {
    firstget = false;
    if (prefs().kindOf(COIN_PREF_KEY) == PrefKind::Int) {
        // Not the wallet's own form: like damaged text, kept (the store moves it aside at the first
        // change) and never read as an amount.
        Log::error(std::string("CoinManager: the stored coin amount under '") + COIN_PREF_KEY +
                   "' is an integer, not text; this session starts from " + INIT_COIN +
                   " and the stored value is kept");
        _coin = mpz_class(INIT_COIN);
        return;
    }
    const std::string stored = prefs().getString(COIN_PREF_KEY, INIT_COIN);
    if (!isDecimal(stored)) {
        // A damaged save: neither crash nor zero the wallet. The text stays as it is until a change of
        // the amount has to be saved, and then it is moved aside rather than lost.
        Log::error(std::string("CoinManager: the stored coin amount under '") + COIN_PREF_KEY +
                   "' is not a whole number ('" + stored + "'); this session starts from " + INIT_COIN +
                   " and the stored text is kept");
        damagedText_ = stored;
        _coin = mpz_class(INIT_COIN);
        return;
    }
    // Written back in normal form; the amount holds even if that write fails.
    _coin = mpz_class(stored, 10);
    SetCoin(_coin);
}

mpz_class CoinManager::Coin() {
    if (firstget) load();
    return _coin;
}

bool CoinManager::SetCoin(const mpz_class& value) {
    SaveTransaction save("the coin amount " + value.get_str());
    StageCoin(save, value);
    return save.commit();
}

void CoinManager::StageCoin(SaveTransaction& save, const mpz_class& value) {
    if (value < 0)
        throw std::invalid_argument("CoinManager: a coin amount cannot be negative (" + value.get_str() +
                                    ")");
    // A write before the first read still looks at the stored value first, so a damaged one is kept.
    if (firstget) load();
    const std::optional<std::string> damaged = damagedText_;
    save.stage([damaged, text = value.get_str()](PrefBatch& batch) {
        if (damaged) batch.setString(prefs().asideKey(COIN_PREF_KEY), *damaged);
        batch.setString(COIN_PREF_KEY, text);
    });
    save.onSaved([value] {
        _coin = value;
        damagedText_.reset();
        if (UpdateCoin.hasHandlers()) UpdateCoin.raise(BigToString(_coin));
    });
}

int CoinManager::OnCoinChanged(std::function<void(std::string)> listener, const Referable* owner) {
    if (listener) listener(CoinStr());
    return UpdateCoin.add(std::move(listener), owner);
}

std::string CoinManager::BigToString(const mpz_class& amount) {
    if (amount < 0) return "-" + BigToString(-amount);
    std::string s = amount.get_str();
    const size_t L = s.size() - 1;
    const size_t g = L / 3;
    if (L < 3) return s;
    if (g >= kSuffixes.size()) {
        // 73 digits and more have no suffix: a short power-of-ten form, cut the same way (1.2e75).
        const std::string rest = s.substr(1, 3);
        return s.substr(0, 1) + (allZero(rest) ? "" : "." + s.substr(1, 1)) + "e" + std::to_string(L);
    }
    const size_t h = L % 3 + 1;
    const std::string tail = s.substr(h, 3 - L % 3);
    const std::string decimal = allZero(tail) ? "" : "." + tail.substr(0, 1);
    return s.substr(0, h) + decimal + kSuffixes[g];
}

void CoinManager::everyFrame() {
    if (input().keyWentDown(Key::C)) SetCoin(Coin() + kDebugCoins);
}

}  // namespace gg
