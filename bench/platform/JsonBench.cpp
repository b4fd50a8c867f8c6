#include "bench/platform/KlondikeSavedGame.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"
#include "variants/klondike/KlondikeUndoPerformer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <limits>
#include <malloc.h>
#include <optional>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine::Bench {
namespace {

using Cardora::Controller::KlondikeUndoData;
using Cardora::Controller::KlondikeUndoPerformer;

// The saved game into a writer its caller keeps. The performer writes its record into a writer
// of its own (ToJson); this walks the same description of the record, and the benchmark below
// checks that the text is the same.
void writeSavedGame(Json::Writer& out, const KlondikeUndoData& game) {
    JsonRecord::Write(out, game);
}

void BM_WriteSavedGame(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = KlondikeUndoPerformer::ToJson(savedGame());
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(savedGameText().size()));
    state.counters["bytes"] = static_cast<double>(savedGameText().size());
}
BENCHMARK(BM_WriteSavedGame)->Unit(benchmark::kMillisecond);

// A writer kept from one save to the next keeps its buffer, and text() hands the result on
// without a copy.
void BM_WriteSavedGameReusingWriter(benchmark::State& state) {
    Json::Writer out;
    writeSavedGame(out, savedGame());
    if (out.take() != savedGameText())
        state.SkipWithError("the kept writer's text differs from the game's saved game");
    for (auto _ : state) {
        writeSavedGame(out, savedGame());
        benchmark::DoNotOptimize(out.text().data());
        out.take();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(savedGameText().size()));
}
BENCHMARK(BM_WriteSavedGameReusingWriter)->Unit(benchmark::kMillisecond);

// Parsing runs twice per parser: "Warm" repeats it in a loop, where the allocator hands back
// the memory of the previous round; "Cold" gives that memory back to the system first, as it
// is when a game starts and loads its saved game once. Fresh memory costs a page fault per
// page touched, which on some machines outweighs the parsing itself.
enum class Memory { Warm, Cold };

void startRound(benchmark::State& state, Memory memory) {
    if (memory == Memory::Warm)
        return;
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

void BM_ParseSavedGame(benchmark::State& state, Memory memory) {
    const std::string& text = savedGameText();
    for (auto _ : state) {
        startRound(state, memory);
        Json::Document doc = Json::Document::parse(text);
        if (!doc.ok())
            state.SkipWithError(doc.error().c_str());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK_CAPTURE(BM_ParseSavedGame, Warm, Memory::Warm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseSavedGame, Cold, Memory::Cold)->Unit(benchmark::kMillisecond);

// RapidJSON's DOM without the wrapper, with the same flags: what the depth limit and the
// checks of Document::parse cost.
void BM_ParseSavedGameRapidJsonDom(benchmark::State& state, Memory memory) {
    const std::string& text = savedGameText();
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag |
                                rapidjson::kParseFullPrecisionFlag |
                                rapidjson::kParseValidateEncodingFlag;
    for (auto _ : state) {
        startRound(state, memory);
        rapidjson::Document doc;
        doc.Parse<kFlags>(text.data(), text.size());
        if (doc.HasParseError())
            state.SkipWithError("parse error");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK_CAPTURE(BM_ParseSavedGameRapidJsonDom, Warm, Memory::Warm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseSavedGameRapidJsonDom, Cold, Memory::Cold)->Unit(benchmark::kMillisecond);

// The other parser Debian ships, used as one document per parse would use it: its buffers
// (several times the size of the text) are allocated afresh for every document.
void BM_ParseSavedGameSimdjson(benchmark::State& state, Memory memory) {
    const std::string& text = savedGameText();
    for (auto _ : state) {
        startRound(state, memory);
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (parser.parse(text.data(), text.size()).get(root))
            state.SkipWithError("parse error");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK_CAPTURE(BM_ParseSavedGameSimdjson, Warm, Memory::Warm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseSavedGameSimdjson, Cold, Memory::Cold)->Unit(benchmark::kMillisecond);

// simdjson with its buffers kept from one parse to the next: its speed when memory is free.
void BM_ParseSavedGameSimdjsonKeptBuffers(benchmark::State& state) {
    const std::string& text = savedGameText();
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    simdjson::dom::document document;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse_into_document(document, padded.data(), padded.size(), false).get(root))
            state.SkipWithError("parse error");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseSavedGameSimdjsonKeptBuffers)->Unit(benchmark::kMillisecond);

// What loading a saved game costs: parsing plus filling and checking the records, through the
// game's own reader.
void BM_ParseAndReadSavedGame(benchmark::State& state) {
    const std::string& text = savedGameText();
    for (auto _ : state) {
        std::optional<KlondikeUndoData> game = KlondikeUndoPerformer::FromJson(text);
        if (!game || game->States.size() != static_cast<std::size_t>(kSavedGameSnapshots))
            state.SkipWithError("saved game read back incompletely");
        benchmark::DoNotOptimize(game);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseAndReadSavedGame)->Unit(benchmark::kMillisecond);

// The same through the document reader alone (parse, then the record walk over the document):
// what a text the one-pass reader leaves to it costs.
void BM_ParseAndReadSavedGameDocumentReader(benchmark::State& state) {
    const std::string& text = savedGameText();
    for (auto _ : state) {
        KlondikeUndoData game;
        JsonRecord::ReadProblem problem;
        Json::Document doc = Json::Document::parse(text);
        JsonRecord::Read(doc.root(), game, &problem);
        if (problem.Found() || game.States.size() != static_cast<std::size_t>(kSavedGameSnapshots))
            state.SkipWithError("saved game read back incompletely");
        benchmark::DoNotOptimize(game);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseAndReadSavedGameDocumentReader)->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Loading against the DOM parsers on the same text, each round running all of them in turn so
// that a busy machine slows them alike. The time reported is the game's read; the counters give
// each parser's mean and how many times faster than it the read is ("x" > 1: faster).
void BM_ReadSavedGameAgainstDomParsers(benchmark::State& state) {
    const std::string& text = savedGameText();
    const simdjson::padded_string padded(text);
    simdjson::dom::parser keptParser;
    simdjson::dom::document keptDocument;
    double read = 0, simdjsonKept = 0, simdjsonFresh = 0, rapidJson = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        std::optional<KlondikeUndoData> game = KlondikeUndoPerformer::FromJson(text);
        benchmark::DoNotOptimize(game);
        const double ours = millisecondsSince(start);
        if (!game)
            state.SkipWithError("saved game not read");
        game.reset();
        read += ours;

        start = Clock::now();
        simdjson::dom::element root;
        if (keptParser.parse_into_document(keptDocument, padded.data(), padded.size(), false)
                .get(root))
            state.SkipWithError("simdjson parse error");
        benchmark::DoNotOptimize(root);
        simdjsonKept += millisecondsSince(start);

        start = Clock::now();
        {
            simdjson::dom::parser parser;
            if (parser.parse(text.data(), text.size()).get(root))
                state.SkipWithError("simdjson parse error");
            benchmark::DoNotOptimize(root);
        }
        simdjsonFresh += millisecondsSince(start);

        start = Clock::now();
        {
            rapidjson::Document doc;
            doc.Parse<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseValidateEncodingFlag>(
                text.data(), text.size());
            if (doc.HasParseError())
                state.SkipWithError("RapidJSON parse error");
            benchmark::DoNotOptimize(doc);
        }
        rapidJson += millisecondsSince(start);
        state.SetIterationTime(ours / 1000.0);
    }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["simdjson_kept_ms"] = simdjsonKept / rounds;
    state.counters["simdjson_ms"] = simdjsonFresh / rounds;
    state.counters["rapidjson_ms"] = rapidJson / rounds;
    state.counters["x_simdjson_kept"] = simdjsonKept / read;
    state.counters["x_simdjson"] = simdjsonFresh / read;
    state.counters["x_rapidjson"] = rapidJson / read;
}
BENCHMARK(BM_ReadSavedGameAgainstDomParsers)->UseManualTime()->Unit(benchmark::kMillisecond);

// The record filled through simdjson's on-demand API, the other way to read a document
// straight into records: the same description walked, each field looked up by key. Numbers are
// simdjson's own conversion, and parts of the text no field asks for are not checked, so this
// is a yardstick, not a reader the game could use as it is. The padded copy of the text that
// simdjson needs is part of the cost.
class OnDemandFields {
public:
    explicit OnDemandFields(simdjson::ondemand::object& in) : _in(in) {}

    template <class T, class... Accepts>
    void operator()(std::string_view key, T& field, const Accepts&...) {
        simdjson::ondemand::value value;
        _ok = _ok && !_in[key].get(value) && read(value, field);
    }
    bool ok() const { return _ok; }

private:
    static bool read(simdjson::ondemand::value& in, bool& field) {
        return !in.get_bool().get(field);
    }
    static bool read(simdjson::ondemand::value& in, int& field) {
        std::int64_t number = 0;
        if (in.get_int64().get(number) || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max())
            return false;
        field = static_cast<int>(number);
        return true;
    }
    static bool read(simdjson::ondemand::value& in, float& field) {
        double number = 0;
        if (in.get_double().get(number))
            return false;
        field = static_cast<float>(number);
        return true;
    }
    template <class E>
    requires std::is_enum_v<E>
    static bool read(simdjson::ondemand::value& in, E& field) {
        int number = 0;
        if (!read(in, number))
            return false;
        field = static_cast<E>(number);
        return true;
    }
    template <class T>
    static bool read(simdjson::ondemand::value& in, std::vector<T>& list) {
        simdjson::ondemand::array array;
        if (in.get_array().get(array))
            return false;
        for (auto element : array) {
            simdjson::ondemand::value value;
            if (element.get(value) || !read(value, list.emplace_back()))
                return false;
        }
        return true;
    }
    template <class Record>
    requires std::is_class_v<Record>
    static bool read(simdjson::ondemand::value& in, Record& record) {
        simdjson::ondemand::object object;
        if (in.get_object().get(object))
            return false;
        OnDemandFields fields(object);
        Describe(fields, record);
        return fields.ok();
    }

    simdjson::ondemand::object& _in;
    bool _ok = true;
};

void BM_ReadSavedGameSimdjsonOnDemand(benchmark::State& state) {
    const std::string& text = savedGameText();
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        const simdjson::padded_string padded(text);
        KlondikeUndoData game;
        simdjson::ondemand::document doc;
        simdjson::ondemand::object root;
        bool ok = !parser.iterate(padded).get(doc) && !doc.get_object().get(root);
        if (ok) {
            OnDemandFields fields(root);
            Describe(fields, game);
            ok = fields.ok();
        }
        if (!ok || game.States.size() != static_cast<std::size_t>(kSavedGameSnapshots))
            state.SkipWithError("saved game read back incompletely");
        benchmark::DoNotOptimize(game);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadSavedGameSimdjsonOnDemand)->Unit(benchmark::kMillisecond);

// RapidJSON's writer over the same description of the record, for comparison with the game's
// writer. A float goes out as the double it is (RapidJSON has no shorter form for floats), so
// its text is somewhat longer.
class RapidJsonFields {
public:
    explicit RapidJsonFields(rapidjson::Writer<rapidjson::StringBuffer>& out) : _out(out) {}

    template <class T, class... Accepts>
    void operator()(std::string_view key, const T& field, const Accepts&...) {
        _out.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        value(field);
    }

    template <class Record>
    void record(const Record& r) {
        _out.StartObject();
        Describe(*this, r);
        _out.EndObject();
    }

private:
    void value(bool v) { _out.Bool(v); }
    void value(int v) { _out.Int(v); }
    void value(float v) { _out.Double(static_cast<double>(v)); }
    template <class E>
    requires std::is_enum_v<E>
    void value(E v) { _out.Int(static_cast<int>(v)); }
    template <class T>
    void value(const std::vector<T>& list) {
        _out.StartArray();
        for (const T& item : list)
            value(item);
        _out.EndArray();
    }
    template <class Record>
    requires std::is_class_v<Record>
    void value(const Record& r) { record(r); }

    rapidjson::Writer<rapidjson::StringBuffer>& _out;
};

std::string writeWithRapidJson(const KlondikeUndoData& game) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    RapidJsonFields(out).record(game);
    return {buffer.GetString(), buffer.GetSize()};
}

void BM_WriteSavedGameRapidJson(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = writeWithRapidJson(savedGame());
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(savedGameText().size()));
}
BENCHMARK(BM_WriteSavedGameRapidJson)->Unit(benchmark::kMillisecond);

// The game's writer and RapidJSON's in turn, as above; "x_rapidjson" > 1: the game's is faster.
void BM_WriteSavedGameAgainstRapidJson(benchmark::State& state) {
    double ours = 0, rapidJson = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        {
            std::string text = KlondikeUndoPerformer::ToJson(savedGame());
            benchmark::DoNotOptimize(text.data());
        }
        const double round = millisecondsSince(start);
        ours += round;
        start = Clock::now();
        {
            std::string text = writeWithRapidJson(savedGame());
            benchmark::DoNotOptimize(text.data());
        }
        rapidJson += millisecondsSince(start);
        state.SetIterationTime(round / 1000.0);
    }
    state.counters["rapidjson_ms"] = rapidJson / static_cast<double>(state.iterations());
    state.counters["x_rapidjson"] = rapidJson / ours;
}
BENCHMARK(BM_WriteSavedGameAgainstRapidJson)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Engine::Bench
