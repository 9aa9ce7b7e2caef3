#include "game/rules.h"

#include <chrono>

namespace knb {

std::int32_t CompChoice = 0;
std::int32_t PlayerChoice = 0;
std::int32_t PlayerScore = 0;
std::int32_t CompScore = 0;

namespace {

constexpr std::int64_t kMsPerDay = 24 * 60 * 60 * 1000;

// SplitMix64: a 64-bit generator whose every output is a full avalanche of its state, so seeds
// one millisecond apart give unrelated draws.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t operator()() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

}  // namespace

void ResetScores() {
    PlayerScore = 0;
    CompScore = 0;
}

MoveCode DrawMove(std::uint64_t seed) {
    SplitMix64 next(seed);
    // 2^64 = 3 * q + 1: dropping the one value above the last whole multiple of 3 keeps the three
    // moves exactly equally likely.
    constexpr std::uint64_t kLimit = UINT64_MAX - UINT64_MAX % kMoveCount;
    std::uint64_t value = next();
    while (value >= kLimit) {
        value = next();
    }
    return static_cast<MoveCode>(value % kMoveCount);
}

std::int64_t TimeOfDayMs() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    return (sinceEpoch.count() % kMsPerDay + kMsPerDay) % kMsPerDay;
}

MoveCode StartRound() {
    return StartRound(TimeOfDayMs());
}

MoveCode StartRound(std::int64_t msOfDay) {
    CompChoice = DrawMove(static_cast<std::uint64_t>(msOfDay));
    return CompChoice;
}

Outcome PlayMove(MoveCode move) {
    PlayerChoice = move;
    if (PlayerChoice == CompChoice) {
        return Outcome::Draw;
    }
    // Each move beats the one that follows it: rock (0) beats scissors (1), scissors beat paper
    // (2), paper beats rock.
    if (CompChoice == (PlayerChoice + 1) % kMoveCount) {
        ++PlayerScore;
        return Outcome::PlayerWins;
    }
    ++CompScore;
    return Outcome::CompWins;
}

const char* MoveName(MoveCode move) {
    switch (move) {
        case kRock:
            return "Камень";
        case kScissors:
            return "Ножницы";
        case kPaper:
            return "Бумага";
    }
    return "";
}

const char* OutcomeMessage(Outcome outcome) {
    switch (outcome) {
        case Outcome::Draw:
            return "Ничья";
        case Outcome::PlayerWins:
            return "Вы победили";
        case Outcome::CompWins:
            return "Вы проиграли";
    }
    return "";
}

std::string ScoreText(std::int32_t score) {
    return std::to_string(score);
}

}  // namespace knb
