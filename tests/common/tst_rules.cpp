// The round rules: the outcome table, the score, the text of a score, and the fairness of the draw.
// Plain C++ like the rules themselves: the same program runs on every platform the game is built
// for, under Wine and node where the build is for Windows or the web.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules.h"
#include "tests/common/game_tables.h"

using knb::Outcome;

namespace {

// Pearson's chi-square of observed counts against equal expected counts.
template <std::size_t N>
double chiSquare(const std::array<int, N>& counts) {
    double total = 0;
    for (int c : counts) {
        total += c;
    }
    const double expected = total / N;
    double sum = 0;
    for (int c : counts) {
        sum += (c - expected) * (c - expected) / expected;
    }
    return sum;
}

// Critical values at p = 0.001: a fair generator exceeds them once in a thousand inputs.
constexpr double kChiSquare2DegreesP001 = 13.816;
constexpr double kChiSquare8DegreesP001 = 26.124;

// Spacing between two presses of "Продолжить игру" by a person: 0.4 s to 3 s, from a fixed
// linear congruential sequence so that the test sees the same seeds every run.
class HumanClicks {
public:
    std::int64_t next() {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        time_ += 400 + static_cast<std::int64_t>((state_ >> 33) % 2600);
        return time_ % (24 * 60 * 60 * 1000);
    }

private:
    std::uint64_t state_ = 42;
    std::int64_t time_ = 9 * 60 * 60 * 1000;
};

// A round's state as the game window leaves it before the first round.
struct FreshGame {
    FreshGame() {
        knb::ResetScores();
        knb::CompChoice = 0;
        knb::PlayerChoice = 0;
    }
};

}  // namespace

TEST_CASE_FIXTURE(FreshGame, "every pair of moves") {
    struct Row {
        knb::MoveCode player, computer;
        Outcome outcome;
    };
    for (const Row& row : {
             Row{knb::kRock, knb::kRock, Outcome::Draw},
             Row{knb::kRock, knb::kScissors, Outcome::PlayerWins},
             Row{knb::kRock, knb::kPaper, Outcome::CompWins},
             Row{knb::kScissors, knb::kRock, Outcome::CompWins},
             Row{knb::kScissors, knb::kScissors, Outcome::Draw},
             Row{knb::kScissors, knb::kPaper, Outcome::PlayerWins},
             Row{knb::kPaper, knb::kRock, Outcome::PlayerWins},
             Row{knb::kPaper, knb::kScissors, Outcome::CompWins},
             Row{knb::kPaper, knb::kPaper, Outcome::Draw},
         }) {
        CAPTURE(row.player);
        CAPTURE(row.computer);
        // Scores away from zero show that exactly one of them moves, by exactly one.
        knb::PlayerScore = 5;
        knb::CompScore = 7;
        knb::CompChoice = row.computer;

        const Outcome outcome = knb::PlayMove(row.player);
        CHECK(outcome == row.outcome);
        // The results' texts in the order of the outcomes.
        CHECK(std::string(knb::OutcomeMessage(outcome)) ==
              game_tables::kResults[static_cast<std::size_t>(row.outcome)]);
        CHECK(knb::PlayerChoice == row.player);
        CHECK(knb::CompChoice == row.computer);
        CHECK(knb::PlayerScore == (row.outcome == Outcome::PlayerWins ? 6 : 5));
        CHECK(knb::CompScore == (row.outcome == Outcome::CompWins ? 8 : 7));
    }
}

TEST_CASE_FIXTURE(FreshGame, "the scores add up to the decided rounds") {
    int decided = 0;
    HumanClicks clock;
    for (int round = 0; round < 500; ++round) {
        knb::StartRound(clock.next());
        if (knb::PlayMove(round % 3) != Outcome::Draw) {
            ++decided;
        }
        REQUIRE(knb::PlayerScore + knb::CompScore == decided);
    }
    CHECK(knb::PlayerScore > 0);
    CHECK(knb::CompScore > 0);
}

TEST_CASE_FIXTURE(FreshGame, "a reset clears both scores") {
    knb::PlayerScore = 3;
    knb::CompScore = 4;
    knb::ResetScores();
    CHECK(knb::PlayerScore == 0);
    CHECK(knb::CompScore == 0);
}

TEST_CASE("the text of a score is its plain decimal digits") {
    struct Row {
        std::int32_t score;
        const char* text;
    };
    for (const Row& row : {Row{0, "0"}, Row{1, "1"}, Row{10, "10"}, Row{12345, "12345"},
                           Row{2147483647, "2147483647"}}) {
        CHECK(knb::ScoreText(row.score) == row.text);
    }
}

TEST_CASE("the names of the moves") {
    // In the order of the moves' codes.
    CHECK(std::string(knb::MoveName(knb::kRock)) == game_tables::kMoves[0]);
    CHECK(std::string(knb::MoveName(knb::kScissors)) == game_tables::kMoves[1]);
    CHECK(std::string(knb::MoveName(knb::kPaper)) == game_tables::kMoves[2]);
}

TEST_CASE_FIXTURE(FreshGame, "a round draws from the time of day") {
    // The same time of day draws the same move, a fresh seed every round: nothing carries over.
    for (std::int64_t ms :
         {std::int64_t{0}, std::int64_t{1}, std::int64_t{43200000}, std::int64_t{86399999}}) {
        CAPTURE(ms);
        const knb::MoveCode first = knb::StartRound(ms);
        CHECK(knb::CompChoice == first);
        knb::StartRound(ms + 17);
        CHECK(knb::StartRound(ms) == first);
        CHECK(first == knb::DrawMove(static_cast<std::uint64_t>(ms)));
    }
    const std::int64_t now = knb::TimeOfDayMs();
    CHECK(now >= 0);
    CHECK(now < 86400000);
    const knb::MoveCode drawn = knb::StartRound();
    CHECK(drawn >= 0);
    CHECK(drawn < 3);
    CHECK(knb::CompChoice == drawn);
}

TEST_CASE("the draw is fair") {
    struct Row {
        const char* name;
        std::vector<std::int64_t> seeds;
    };
    std::vector<Row> rows{{"consecutive milliseconds after midnight", {}},
                          {"consecutive milliseconds at noon", {}},
                          {"seeds spaced like human clicks", {}},
                          {"a click every second exactly", {}}};
    HumanClicks clock;
    for (std::int64_t i = 0; i < 6000; ++i) {
        rows[0].seeds.push_back(i);
        rows[1].seeds.push_back(43200000 + i);
        rows[2].seeds.push_back(clock.next());
        rows[3].seeds.push_back(36000000 + i * 1000);
    }
    for (const Row& row : rows) {
        CAPTURE(std::string(row.name));
        std::array<int, 3> moves{};
        std::array<int, 9> pairs{};  // a move and the one drawn from the next seed
        int previous = -1;
        for (std::int64_t seed : row.seeds) {
            const int move = knb::DrawMove(static_cast<std::uint64_t>(seed));
            REQUIRE(move >= 0);
            REQUIRE(move < 3);
            ++moves[static_cast<std::size_t>(move)];
            if (previous >= 0) {
                ++pairs[static_cast<std::size_t>(previous * 3 + move)];
            }
            previous = move;
        }
        CHECK(chiSquare(moves) < kChiSquare2DegreesP001);  // the spread of the moves
        CHECK(chiSquare(pairs) < kChiSquare8DegreesP001);  // the pattern of successive moves
    }
}
