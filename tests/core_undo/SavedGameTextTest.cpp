// A saved game is read in one pass straight from its text, and the document reader takes every
// text the one-pass reader gives up on. Both must make the same of every text: the same record
// when it reads, the same reason when it does not.

#include "bench/platform/KlondikeSavedGame.h"
#include "core/UndoDataJson.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"
#include "platform/JsonRecordText.h"
#include "variants/freecell/FreecellUndoPerformer.h"
#include "variants/klondike/KlondikeUndoPerformer.h"
#include "variants/spider/SpiderUndoPerformer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace Cardora::Controller;

namespace {

// The record the document reader alone makes of a text, or why it makes none.
template <class Record>
std::optional<Record> readByDocument(std::string_view text, std::string* problem) {
    // The record exists before the read because the lambda fills it in place through *data. A
    // failed read may leave some fields already set, so the optional is emptied and callers never
    // see a half-read record.
    std::optional<Record> data(std::in_place);
    if (!UndoDataJson::ReadRecord(
            text,
            [&](Engine::Json::Value in, UndoDataJson::ReadProblem* found) {
                Engine::JsonRecord::Read(in, *data, found);
            },
            problem))
        data.reset();
    return data;
}

// Whether the one-pass reader takes the text by itself.
template <class Record>
bool readInOnePass(std::string_view text) {
    // The filled record is dropped on return. Only the yes or no counts here, as the values
    // themselves are compared in expectSameAsDocument.
    Record record;
    return Engine::JsonRecord::ReadText(text, record);
}

// The game's reader and the document reader agree on the text; written records are compared,
// which tells every float apart (shortest text, sign of zero kept).
template <class Performer, class Record>
void expectSameAsDocument(std::string_view text) {
    // Both start from the same marker, so if just one reader refuses without giving a reason, its
    // "unset" differs from the other's message and the comparison fails.
    std::string gameProblem = "unset";
    std::string documentProblem = "unset";
    const std::optional<Record> byGame = Performer::FromJson(text, &gameProblem);
    const std::optional<Record> byDocument = readByDocument<Record>(text, &documentProblem);
    // This has to be an ASSERT: below it, byGame alone decides whether both optionals are
    // dereferenced. It leaves only this helper, though, so a calling loop runs on unless it asks
    // for failures itself.
    ASSERT_EQ(byGame.has_value(), byDocument.has_value())
        << gameProblem << " / " << documentProblem;
    if (byGame)
        EXPECT_EQ(Performer::ToJson(*byGame), Performer::ToJson(*byDocument));
    else
        EXPECT_EQ(gameProblem, documentProblem);
}

// Runs check once for each game, with the performer and the record its FromJson gives. The call
// has no arguments from which the types could be deduced, so they are named outright, and the word
// "template" is needed because the type of check is itself a template parameter.
template <class Check>
void forEveryGame(Check check) {
    check.template operator()<KlondikeUndoPerformer, KlondikeUndoData>();
    check.template operator()<SpiderUndoPerformer, SpiderUndoData>();
    check.template operator()<FreecellUndoPerformer, FreecellUndoData>();
}

// Binary mode hands the bytes over unchanged, line ends included, since offsets in the messages
// depend on them. A file that cannot be opened gives an empty string and no error, so callers must
// notice a missing file by their own checks.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every saved-game seed of the fuzz corpus, by file name.
std::vector<std::pair<std::string, std::string>> savedGameSeeds() {
    std::vector<std::pair<std::string, std::string>> seeds;
    // The three folders go into one list under bare file names. Klondike and Freecell both have a
    // one-card-deal.json, so a failure trace with that name does not tell which of them it was.
    for (const char* game : {"klondike", "spider", "freecell"}) {
        const std::filesystem::path folder = std::filesystem::path(CARDORA_FUZZ_FOLDER) / "corpus" /
                                             ("saved_game_" + std::string(game));
        // A missing folder throws here. The order of the entries is unspecified, so nothing may
        // rely on the position of a seed in the list.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            seeds.emplace_back(entry.path().filename().string(), readFile(entry.path()));
    }
    return seeds;
}

TEST(SavedGameText, TheLongBenchmarkGameIsReadInOnePassAsTheDocumentReaderReadsIt) {
    const std::string& text = Engine::Bench::savedGameText();
    // Checked apart from the comparison below: if the one-pass reader gave up on this text, the
    // game's reader would fall back to the document reader and the two would still agree.
    EXPECT_TRUE(readInOnePass<KlondikeUndoData>(text));
    expectSameAsDocument<KlondikeUndoPerformer, KlondikeUndoData>(text);
}

TEST(SavedGameText, EverySeedReadsAsTheDocumentReaderReadsIt) {
    const auto seeds = savedGameSeeds();
    // An empty or partly filled corpus would let the loop below pass with little or nothing
    // compared.
    ASSERT_GE(seeds.size(), 15u);
    for (const auto& [name, text] : seeds) {
        SCOPED_TRACE(name);
        // Each seed is given to all three games, whichever game wrote it. A Spider save read as
        // Klondike is a useful case as well: if it is refused, both readers must refuse it for the
        // same reason.
        forEveryGame([&]<class Performer, class Record>() {
            expectSameAsDocument<Performer, Record>(text);
        });
    }
    // What a game writes takes the one-pass reader.
    const std::string written = readFile(std::filesystem::path(CARDORA_FUZZ_FOLDER) / "corpus" /
                                         "saved_game_klondike" / "paused-after-one-move.json");
    EXPECT_TRUE(readInOnePass<KlondikeUndoData>(written));
}

// Texts the game never writes but a reader meets: each is read as the document reader reads
// it, whether the one-pass reader takes it or leaves it to the document reader.
TEST(SavedGameText, UnusualTextsReadAsTheDocumentReaderReadsThem) {
    // Cases swap pieces of this text by exact match, so its spelling and member order matter.
    // Searching for "Number" with its opening quote finds the member Number and not the end of
    // CardNumber.
    const std::string card = R"({"CardType":1,"CardNumber":14,"Number":2,"CardStatus":1,)"
                             R"("CardColor":1,"IsDraggable":true,"IndexZ":0,"SiblingIndex":3,)"
                             R"("DeckNum":4,"Position":{"x":-459.0,"y":490.24,"z":0.0}})";
    // Builds a full game with one snapshot, one pile and one card. The head goes in front of the
    // first member and the tail after the last, so a head that is not empty must end with a comma
    // and a tail must begin with one.
    auto game = [&](const std::string& head, const std::string& cardText, const std::string& tail) {
        return "{" + head +
               R"("IsCountable":true,"AvailableUndoCounts":3,"Score":5,"Steps":1,)"
               R"("Time":7,"States":[{"IsTemp":false,"DecksRecord":[{"CardsRecord":[)" +
               cardText + R"(],"DeckNum":4}]}],"CardsNums":[14],"Rule":1)" + tail + "}";
    };
    // Changes the first match only, in a copy, so card stays as it is for the next case. If the
    // piece is not there, find gives npos and replace throws, which keeps a case from silently
    // testing the unchanged text.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    // Searches the card before it is wrapped, so a match cannot fall on a member of the game or
    // pile around it, such as the pile's own DeckNum.
    auto withCard = [&](const std::string& from, const std::string& to) {
        return game("", replaced(card, from, to), "");
    };
    // Searches the finished game, for members that lie outside the card.
    auto inGame = [&](const std::string& from, const std::string& to) {
        return replaced(game("", card, ""), from, to);
    };
    struct Case {
        const char* name;
        // A std::string keeps its length, which the case with a zero byte at the end needs: a
        // plain C string would stop in front of that byte.
        std::string text;
        bool onePass; // taken without the document reader
    };
    // Several cases sit on either side of a limit. IndexZ gets 2147483648, one more than a 32-bit
    // int holds; 3.4028235e38 still fits a float and 3.5e38 does not. Spelling counts as well as
    // value: 0.0e5 is taken as the whole number 0, while 0e400, also zero, is left to the document
    // reader, and so is a 1 with 400 zeros and e-400, which equals 1.
    const Case cases[] = {
        {"as written", game("", card, ""), true},
        {"spaces everywhere",
         " \n" + withCard(R"("Number":2,)", "\t\"Number\" :\r\n 2 ,\n ") + " \n", true},
        {"members out of order", inGame(R"("Score":5,"Steps":1,)", R"("Steps":1,"Score":5,)"),
         true},
        {"fields in another order",
         withCard(R"("CardType":1,"CardNumber":14,)", R"("CardNumber":14,"CardType":1,)"), true},
        {"members of no field",
         game(R"("Old":{"a":[1,-2.5e3,true,null,"x",{}],"b":[]},)", card, R"(,"New":"y")"), true},
        {"a member of no field with an escape", game("", card, R"(,"New":"\u00e9")"), false},
        {"a member of no field outside ASCII", game("", card, ",\"New\":\"\xC3\xA9\""), false},
        {"a member of no field nested deep",
         game("", card, ",\"Deep\":" + std::string(200, '[') + std::string(200, ']')), false},
        {"nested past the document's limit",
         game("", card, ",\"Deep\":" + std::string(1100, '[') + std::string(1100, ']')), false},
        {"a repeated key, the first good", game("", card, R"(,"Score":"x")"), false},
        {"a repeated key, the first bad", game(R"("Score":"x",)", card, ""), false},
        {"an escaped key", withCard(R"("Number")", R"("Numb\u0065r")"), false},
        {"whole numbers written as decimals", withCard(R"("IndexZ":0)", R"("IndexZ":0.0e5)"), true},
        {"a whole number past int", withCard(R"("IndexZ":0)", R"("IndexZ":2147483648)"), false},
        {"a number below a double's range", withCard(R"("IndexZ":0)", R"("IndexZ":1e-400)"), true},
        {"minus zero", withCard(R"("IndexZ":0)", R"("IndexZ":-0)"), true},
        {"a float past float's range", withCard(R"("z":0.0)", R"("z":3.5e38)"), false},
        {"a float at float's largest", withCard(R"("z":0.0)", R"("z":3.4028235e38)"), true},
        {"floats of many digits",
         withCard(R"("x":-459.0,"y":490.24)", R"("x":-459.00000000000001,"y":4.9024e2)"), true},
        {"an integer for a float", withCard(R"("z":0.0)", R"("z":-0)"), true},
        {"a huge integer for a float",
         withCard(R"("z":0.0)", R"("z":123456789012345678901234567890)"), true},
        {"a number too big", withCard(R"("z":0.0)", R"("z":1e400)"), false},
        {"a zero too big", withCard(R"("z":0.0)", R"("z":0e400)"), false},
        {"a zero of many digits",
         withCard(R"("z":0.0)", R"("z":1)" + std::string(400, '0') + "e-400"), false},
        {"a field missing", withCard(R"("CardColor":1,)", ""), false},
        {"a value of another kind", withCard(R"("IsDraggable":true)", R"("IsDraggable":1)"), false},
        {"a rule out of range", inGame(R"("Rule":1)", R"("Rule":2)"), false},
        {"cut short", game("", card, "").substr(0, 200), false},
        {"a second root", game("", card, "") + "{}", false},
        {"a zero byte after it", game("", card, "") + std::string(1, '\0'), false},
        {"a leading zero", withCard(R"("IndexZ":0)", R"("IndexZ":01)"), false},
        {"a bare minus", withCard(R"("IndexZ":0)", R"("IndexZ":-)"), false},
        {"a point without digits", withCard(R"("IndexZ":0)", R"("IndexZ":1.)"), false},
        {"a trailing comma", withCard(R"(,"DeckNum":4)", R"(,"DeckNum":4,)"), false},
        {"not an object", "[]", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison after this cannot show which reader did the work, so a change that sends
        // more texts to the document reader, or fewer, is noticed only here.
        EXPECT_EQ(readInOnePass<KlondikeUndoData>(c.text), c.onePass);
        expectSameAsDocument<KlondikeUndoPerformer, KlondikeUndoData>(c.text);
    }
}

// Comparing the two readers would be satisfied if both gave the same unhelpful message, so here
// the exact wording is pinned, with the path or offset it names.
TEST(SavedGameText, ARefusedTextSaysWhatTheDocumentReaderSays) {
    const std::string seed = readFile(std::filesystem::path(CARDORA_FUZZ_FOLDER) / "corpus" /
                                      "saved_game_klondike" / "paused-after-one-move.json");
    struct Case {
        std::string text;
        std::string problem;
    };
    std::string badCard = seed;
    // 18 is the length of "IsDraggable":true with its quotes: 13 for the name, 1 for the colon, 4
    // for the value. The first match belongs to the first card in the text, which lies in
    // DecksRecord[4], hence the path expected below.
    badCard.replace(badCard.find(R"("IsDraggable":true)"), 18, R"("IsDraggable":null)");
    // Fields are reported in reading order, so an object with only a good IsCountable is refused
    // for AvailableUndoCounts, the next one. In the last case the added space is at offset
    // seed.size() and the x one further, which is the offset named.
    const Case cases[] = {
        {seed.substr(0, 40),
         "it is not JSON: Missing a closing quotation mark in string at offset 40"},
        {"{\"IsCountable\":1}", "IsCountable is not true or false"},
        {R"({"IsCountable":true})", "AvailableUndoCounts is missing"},
        {badCard, "States[0].DecksRecord[4].CardsRecord[0].IsDraggable is not true or false"},
        {seed + " x", "it is not JSON: The document root must not be followed by other values at "
                      "offset " +
                          std::to_string(seed.size() + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        std::string problem;
        EXPECT_FALSE(KlondikeUndoPerformer::FromJson(c.text, &problem).has_value());
        EXPECT_EQ(problem, c.problem);
    }
}

// Random damage to real saved games: whatever the bytes become, the game's reader makes of them
// what the document reader makes of them.
TEST(SavedGameText, DamagedTextsReadAsTheDocumentReaderReadsThem) {
    const std::string seeds[] = {
        readFile(std::filesystem::path(CARDORA_FUZZ_FOLDER) / "corpus" / "saved_game_klondike" /
                 "one-card-deal.json"),
        readFile(std::filesystem::path(CARDORA_FUZZ_FOLDER) / "corpus" / "saved_game_freecell" /
                 "one-card-deal.json"),
    };
    // Mostly characters JSON is made of: punctuation, digits, signs, exponents and the letters of
    // true, false and null. Edits drawn from it often leave text that is nearly JSON and gets past
    // the first bytes.
    const std::string alphabet = "{}[],:\" \n0123456789.-+eEtrufalsn\\x";
    // The fixed seed gives the same damage on each run, so a failure can be repeated. Adding or
    // removing a call to random() shifts every edit after it, and with them the count checked at
    // the end.
    std::mt19937 random(4242);
    int onePass = 0;
    for (const std::string& seed : seeds) {
        for (int round = 0; round < 3000; ++round) {
            std::string text = seed;
            const int edits = 1 + static_cast<int>(random() % 3);
            // An erase can empty a short text, and the modulo by text.size() below would then
            // divide by zero.
            for (int e = 0; e < edits && !text.empty(); ++e) {
                const std::size_t at = random() % text.size();
                const char c = alphabet[random() % alphabet.size()];
                switch (random() % 4) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
                    break;
                case 2:
                    // Takes out one to four characters. Near the end erase simply stops at the
                    // last one, and at is always below the size, so it cannot throw.
                    text.erase(at, 1 + random() % 4);
                    break;
                default: {
                    // Copies a piece of 1 to 30 characters and pastes it elsewhere, which can
                    // repeat keys or brackets. The length is cut to what is left: with 5
                    // characters from at to the end, a wish for 30 gives 5.
                    const std::size_t length =
                        std::min<std::size_t>(1 + random() % 30, text.size() - at);
                    text.insert(random() % text.size(), text.substr(at, length));
                }
                }
            }
            // The whole damaged text is put in the trace, so a failing one can be copied into a
            // case of its own.
            SCOPED_TRACE(text);
            // Only the Klondike reader is counted, for texts from both seeds, while the comparison
            // below covers all three games.
            onePass += readInOnePass<KlondikeUndoData>(text) ? 1 : 0;
            forEveryGame([&]<class Performer, class Record>() {
                expectSameAsDocument<Performer, Record>(text);
            });
            // Stops at the first text on which the readers differ, as up to 6000 rounds could
            // otherwise each report. It also catches an ASSERT in expectSameAsDocument, which ends
            // only that helper.
            if (testing::Test::HasFailure())
                return;
        }
    }
    // Some damage leaves a readable game (a digit changed), which the one-pass reader takes.
    EXPECT_GT(onePass, 10);
}

} // namespace
