#include "bench/platform/KlondikeSavedGame.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"
#include "variants/klondike/KlondikeUndoPerformer.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <optional>
#include <rapidjson/document.h>
#include <simdjson.h>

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

} // namespace
} // namespace Engine::Bench
