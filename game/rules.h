// The round rules and the score: one player against the computer, round by round.
//
// Plain C++ with no toolkit in it. The game state is four module-level values that live as long
// as the program; the game window calls ResetScores once, then StartRound and PlayMove in strict
// alternation, and puts what they return on screen.
#pragma once

#include <cstdint>
#include <string>

namespace knb {

// A move: 0 rock, 1 scissors, 2 paper. Rock beats scissors, scissors beat paper, paper beats rock.
using MoveCode = std::int32_t;
inline constexpr MoveCode kRock = 0;
inline constexpr MoveCode kScissors = 1;
inline constexpr MoveCode kPaper = 2;
inline constexpr MoveCode kMoveCount = 3;

// The game state.
extern std::int32_t CompChoice;    // the computer's move in the current round
extern std::int32_t PlayerChoice;  // the player's latest move
extern std::int32_t PlayerScore;   // rounds won by the player since start-up
extern std::int32_t CompScore;     // rounds won by the computer since start-up

enum class Outcome { Draw, PlayerWins, CompWins };

// Sets both scores to 0.
void ResetScores();

// Draws the computer's move for a new round into CompChoice and returns it. The generator is
// seeded afresh from the current UTC time of day in milliseconds.
MoveCode StartRound();
// The same with the time of day given, in milliseconds since midnight UTC.
MoveCode StartRound(std::int64_t msOfDay);

// Records the player's move, decides the round against CompChoice and adds a point to the winner.
Outcome PlayMove(MoveCode move);

// The move the generator draws when seeded with `seed`: 0, 1 or 2, each equally likely.
MoveCode DrawMove(std::uint64_t seed);

// Milliseconds since midnight UTC, now.
std::int64_t TimeOfDayMs();

// What the player sees, as UTF-8: a move's name ("Камень", "Ножницы", "Бумага"), a round's
// outcome ("Ничья", "Вы победили", "Вы проиграли") and a score in plain decimal digits.
const char* MoveName(MoveCode move);
const char* OutcomeMessage(Outcome outcome);
std::string ScoreText(std::int32_t score);

}  // namespace knb
