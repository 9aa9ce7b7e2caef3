// The round rules: the outcome table, the score, the text of a score, and the fairness of the draw.
#include <QtTest>
#include <array>
#include <cmath>

#include "game/rules.h"

using knb::Outcome;

namespace {

// Pearson's chi-square of observed counts against equal expected counts.
template <std::size_t N>
double chiSquare(const std::array<int, N>& counts) {
    // Sums the squared distances from the expected count, divided by that count. For {2, 4, 6} the
    // expected count is 4 and the result is (4 + 0 + 4) / 4 = 2. Without observations the result
    // is not a number, which fails the comparison with a critical value.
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
// The degrees of freedom are one less than the number of counts, as the total is fixed: 2 for the
// three moves, 8 for the nine pairs.
constexpr double kChiSquare8DegreesP001 = 26.124;

// Spacing between two presses of "Продолжить игру" by a person: 0.4 s to 3 s, from a fixed
// linear congruential sequence so that the test sees the same seeds every run.
class HumanClicks {
public:
    // The unsigned product wraps modulo 2^64, which is well defined. The step uses the upper bits,
    // because the low bits of such a sequence repeat quickly, and lies between 400 and 2999 ms.
    // The running time keeps growing; only the returned value is wrapped at midnight.
    std::int64_t next() {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        time_ += 400 + static_cast<std::int64_t>((state_ >> 33) % 2600);
        return time_ % (24 * 60 * 60 * 1000);
    }

private:
    std::uint64_t state_ = 42;
    std::int64_t time_ = 9 * 60 * 60 * 1000;
};

}  // namespace

class RoundRules : public QObject {
    Q_OBJECT

private slots:
    // The scores and choices are globals, and QtTest calls this before each test function and each
    // data row, so no test sees what another left behind.
    void init() {
        knb::ResetScores();
        knb::CompChoice = 0;
        knb::PlayerChoice = 0;
    }

    void everyMovePair_data();
    void everyMovePair();
    void scoresAddUpToDecidedRounds();
    void resetClearsBothScores();
    void scoreText_data();
    void scoreText();
    void moveNames();
    void startRoundDrawsFromTimeOfDay();
    void drawIsFair_data();
    void drawIsFair();
};

void RoundRules::everyMovePair_data() {
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("computer");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("message");

    const auto row = [](const char* name, int player, int computer, Outcome outcome,
                        const char* message) {
        QTest::newRow(name) << player << computer << outcome << QString::fromUtf8(message);
    };
    row("rock-rock", 0, 0, Outcome::Draw, "Ничья");
    row("rock-scissors", 0, 1, Outcome::PlayerWins, "Вы победили");
    row("rock-paper", 0, 2, Outcome::CompWins, "Вы проиграли");
    row("scissors-rock", 1, 0, Outcome::CompWins, "Вы проиграли");
    row("scissors-scissors", 1, 1, Outcome::Draw, "Ничья");
    row("scissors-paper", 1, 2, Outcome::PlayerWins, "Вы победили");
    row("paper-rock", 2, 0, Outcome::PlayerWins, "Вы победили");
    row("paper-scissors", 2, 1, Outcome::CompWins, "Вы проиграли");
    row("paper-paper", 2, 2, Outcome::Draw, "Ничья");
}

void RoundRules::everyMovePair() {
    QFETCH(int, player);
    QFETCH(int, computer);
    QFETCH(Outcome, outcome);
    QFETCH(QString, message);

    // Scores away from zero show that exactly one of them moves, by exactly one.
    knb::PlayerScore = 5;
    knb::CompScore = 7;
    // The computer's move is set directly instead of drawn, which lets the table cover the nine
    // pairs. It has to be in place before PlayMove() compares the two.
    knb::CompChoice = computer;

    QCOMPARE(knb::PlayMove(player), outcome);
    QCOMPARE(QString::fromUtf8(knb::OutcomeMessage(outcome)), message);
    QCOMPARE(knb::PlayerChoice, player);
    QCOMPARE(knb::CompChoice, computer);
    // For rock against scissors the scores must go from 5 : 7 to 6 : 7.
    QCOMPARE(knb::PlayerScore, outcome == Outcome::PlayerWins ? 6 : 5);
    QCOMPARE(knb::CompScore, outcome == Outcome::CompWins ? 8 : 7);
}

void RoundRules::scoresAddUpToDecidedRounds() {
    int decided = 0;
    HumanClicks clock;
    for (int round = 0; round < 500; ++round) {
        knb::StartRound(clock.next());
        // The player cycles through the moves 0, 1, 2 while the clock supplies the seeds, so the
        // 500 rounds are the same in every run.
        if (knb::PlayMove(round % 3) != Outcome::Draw) {
            ++decided;
        }
        QCOMPARE(knb::PlayerScore + knb::CompScore, decided);
    }
    // The sum alone would also hold if one side took all the points, so both sides must have won
    // at least once.
    QVERIFY(knb::PlayerScore > 0);
    QVERIFY(knb::CompScore > 0);
}

void RoundRules::resetClearsBothScores() {
    knb::PlayerScore = 3;
    knb::CompScore = 4;
    knb::ResetScores();
    QCOMPARE(knb::PlayerScore, 0);
    QCOMPARE(knb::CompScore, 0);
}

void RoundRules::scoreText_data() {
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("first win") << 1 << "1";
    QTest::newRow("tenth win") << 10 << "10";
    QTest::newRow("no separators") << 12345 << "12345";
    // The largest 32-bit signed value, where a conversion through a narrower type would show.
    QTest::newRow("largest") << 2147483647 << "2147483647";
}

void RoundRules::scoreText() {
    QFETCH(int, score);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(knb::ScoreText(score)), text);
}

void RoundRules::moveNames() {
    QCOMPARE(QString::fromUtf8(knb::MoveName(knb::kRock)), QStringLiteral("Камень"));
    QCOMPARE(QString::fromUtf8(knb::MoveName(knb::kScissors)), QStringLiteral("Ножницы"));
    QCOMPARE(QString::fromUtf8(knb::MoveName(knb::kPaper)), QStringLiteral("Бумага"));
}

void RoundRules::startRoundDrawsFromTimeOfDay() {
    // The same time of day draws the same move, a fresh seed every round: nothing carries over.
    for (std::int64_t ms : {0LL, 1LL, 43200000LL, 86399999LL}) {
        const knb::MoveCode first = knb::StartRound(ms);
        QCOMPARE(knb::CompChoice, first);
        // A draw from another seed is put in between, so a generator that kept state from one
        // round to the next would give itself away in the following line.
        knb::StartRound(ms + 17);
        QCOMPARE(knb::StartRound(ms), first);
        // Ties the two functions together, so the fairness test may call DrawMove() directly and
        // still speak for StartRound().
        QCOMPARE(first, knb::DrawMove(static_cast<std::uint64_t>(ms)));
    }
    const std::int64_t now = knb::TimeOfDayMs();
    QVERIFY(now >= 0 && now < 86400000);
    const knb::MoveCode drawn = knb::StartRound();
    QVERIFY(drawn >= 0 && drawn < 3);
    QCOMPARE(knb::CompChoice, drawn);
}

void RoundRules::drawIsFair_data() {
    QTest::addColumn<QVector<qint64>>("seeds");

    QVector<qint64> consecutive;
    // With 6000 seeds a fair draw gives about 2000 of each move and about 667 of each successive
    // pair, plenty for a chi-square test.
    for (qint64 ms = 0; ms < 6000; ++ms) {
        consecutive << ms;
    }
    QTest::newRow("consecutive milliseconds after midnight") << consecutive;

    QVector<qint64> noon;
    for (qint64 ms = 43200000; ms < 43206000; ++ms) {
        noon << ms;
    }
    QTest::newRow("consecutive milliseconds at noon") << noon;

    QVector<qint64> human;
    HumanClicks clock;
    for (int i = 0; i < 6000; ++i) {
        human << clock.next();
    }
    QTest::newRow("seeds spaced like human clicks") << human;

    QVector<qint64> everySecond;
    for (qint64 i = 0; i < 6000; ++i) {
        // Runs from 10:00:00 to 11:39:59. Seeds with a constant step could expose a draw that
        // follows the seed too regularly.
        everySecond << 36000000 + i * 1000;
    }
    QTest::newRow("a click every second exactly") << everySecond;
}

void RoundRules::drawIsFair() {
    QFETCH(QVector<qint64>, seeds);

    std::array<int, 3> moves{};
    std::array<int, 9> pairs{};  // a move and the one drawn from the next seed
    // The first seed has no predecessor, so it counts as a move but not as a pair.
    int previous = -1;
    for (qint64 seed : seeds) {
        const int move = knb::DrawMove(static_cast<std::uint64_t>(seed));
        // The range is checked before the move is used as an index into the counts.
        QVERIFY(move >= 0 && move < 3);
        ++moves[static_cast<std::size_t>(move)];
        if (previous >= 0) {
            // Numbers the pairs from 0 to 8 without overlap: move 2 followed by move 1 is 2 * 3 +
            // 1 = 7.
            ++pairs[static_cast<std::size_t>(previous * 3 + move)];
        }
        previous = move;
    }
    const double spread = chiSquare(moves);
    // Even totals are not enough. The sequence 0, 1, 2, 0, 1, 2 has perfectly equal moves but uses
    // three of the nine pairs, and this value would reveal it.
    const double pattern = chiSquare(pairs);
    QVERIFY2(spread < kChiSquare2DegreesP001,
             qPrintable(QString("chi-square of the moves %1").arg(spread)));
    QVERIFY2(pattern < kChiSquare8DegreesP001,
             qPrintable(QString("chi-square of successive moves %1").arg(pattern)));
}

// The rules need neither windows nor an event loop, so the test runs without an application
// object.
QTEST_APPLESS_MAIN(RoundRules)
#include "tst_rules.moc"
