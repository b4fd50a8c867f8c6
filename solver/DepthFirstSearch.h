#pragma once

// The exhaustive search shared by the three games: depth first over positions, children tried
// most promising first, every position reached stored in a transposition table (fingerprints
// only, 16 bytes each) so that none is expanded twice. It wins when the ordering finds a way;
// when it finds none it has exhausted every position reachable from the start, and that is the
// proof that the deal is lost. The moves a rules class leaves out must therefore be provably
// unnecessary (each rules class argues its reductions where it makes them).
//
// A game plugs in through a rules class with:
//   using State; using Move;
//   void normalize(State&) const;            // the safe automatic moves, applied to the start
//   void apply(State&, const Move&) const;   // one move, followed by the safe automatic moves
//   void generateMoves(const State&, std::vector<Move>&) const;
//   bool isWon(const State&) const;
//   Fingerprint fingerprint(const State&) const; // equal for interchangeable positions
//   int score(const State&) const;           // lower means closer to a win

#include "solver/FingerprintSet.h"
#include "solver/MemoryBudget.h"
#include "solver/SearchOutcome.h"
#include "solver/SolverTypes.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

namespace Cardora::Solver {

template <class Rules>
class DepthFirstSearch {
public:
    using State = typename Rules::State;
    using Move = typename Rules::Move;
    using Clock = std::chrono::steady_clock;

    DepthFirstSearch(const Rules& rules, const SolveLimits& limits)
        : _rules(rules), _budget(limits.memoryLimitBytes), _table(_budget),
          _deadline(Clock::now() + toDuration(limits.timeLimitSeconds)) {}

    SearchOutcome<Move> run(State start) {
        SearchOutcome<Move> outcome;
        outcome.verdict = search(start, outcome.path);
        outcome.states = _table.size();
        outcome.peakMemoryBytes = _budget.peak();
        if (outcome.verdict != Verdict::Won) {
            outcome.path.clear();
        }
        return outcome;
    }

private:
    struct Child {
        Move move;
        int score;
    };
    struct Frame {
        State state;
        Move via{};
        std::vector<Child> children;
        std::size_t next = 0;
        std::size_t reservedBytes = 0;
    };
    enum class Expansion { Open, Won, OutOfMemory };

    static Clock::duration toDuration(double seconds) {
        const double clamped = std::clamp(seconds, 0.0, 1.0e7);
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(clamped));
    }

    Verdict search(State& start, std::vector<Move>& path) {
        _rules.normalize(start);
        if (_rules.isWon(start)) {
            return Verdict::Won;
        }
        if (_table.insert(_rules.fingerprint(start)) == FingerprintSet::Insert::OutOfMemory ||
            !pushFrame(start, Move{})) {
            return Verdict::Undecided;
        }
        Expansion expansion = expand(_frames[0], path);
        if (expansion != Expansion::Open) {
            return finish(expansion);
        }
        std::uint32_t sinceClockCheck = 0;
        while (_depth > 0) {
            Frame& top = _frames[_depth - 1];
            if (top.next == top.children.size()) {
                --_depth;
                continue;
            }
            if (++sinceClockCheck >= 256) {
                sinceClockCheck = 0;
                if (Clock::now() >= _deadline) {
                    return Verdict::Undecided;
                }
            }
            const Move move = top.children[top.next++].move;
            State child = top.state;
            _rules.apply(child, move);
            if (!pushFrame(child, move)) {
                return Verdict::Undecided;
            }
            expansion = expand(_frames[_depth - 1], path);
            if (expansion != Expansion::Open) {
                return finish(expansion);
            }
        }
        return Verdict::Lost;
    }

    static Verdict finish(Expansion expansion) {
        return expansion == Expansion::Won ? Verdict::Won : Verdict::Undecided;
    }

    bool pushFrame(const State& state, const Move& via) {
        if (_depth == _frames.size()) {
            if (!_budget.reserve(sizeof(Frame))) {
                return false;
            }
            _frames.emplace_back();
            _frames.back().reservedBytes = sizeof(Frame);
        }
        Frame& frame = _frames[_depth++];
        frame.state = state;
        frame.via = via;
        frame.next = 0;
        frame.children.clear();
        return true;
    }

    // Generates the frame's children, stores the new ones in the table and orders them. A
    // child that wins ends the search at once, with the path read off the stack.
    Expansion expand(Frame& frame, std::vector<Move>& path) {
        _moves.clear();
        _rules.generateMoves(frame.state, _moves);
        // First every child and its fingerprint (starting the table lookups early), then the
        // table: the lookups of a large table are what a search waits for most.
        _children.resize(_moves.size());
        _prints.resize(_moves.size());
        for (std::size_t i = 0; i < _moves.size(); ++i) {
            State& child = _children[i];
            child = frame.state;
            _rules.apply(child, _moves[i]);
            if (_rules.isWon(child)) {
                path.clear();
                for (std::size_t j = 1; j < _depth; ++j) {
                    path.push_back(_frames[j].via);
                }
                path.push_back(_moves[i]);
                return Expansion::Won;
            }
            _prints[i] = _rules.fingerprint(child);
            _table.prefetch(_prints[i]);
        }
        for (std::size_t i = 0; i < _moves.size(); ++i) {
            const FingerprintSet::Insert inserted = _table.insert(_prints[i]);
            if (inserted == FingerprintSet::Insert::OutOfMemory) {
                return Expansion::OutOfMemory;
            }
            if (inserted == FingerprintSet::Insert::Added) {
                frame.children.push_back({_moves[i], _rules.score(_children[i])});
            }
        }
        std::stable_sort(frame.children.begin(), frame.children.end(),
                         [](const Child& a, const Child& b) { return a.score < b.score; });
        const std::size_t bytes = sizeof(Frame) + frame.children.capacity() * sizeof(Child);
        if (bytes > frame.reservedBytes) {
            if (!_budget.reserve(bytes - frame.reservedBytes)) {
                return Expansion::OutOfMemory;
            }
            frame.reservedBytes = bytes;
        }
        return Expansion::Open;
    }

    const Rules& _rules;
    MemoryBudget _budget;
    FingerprintSet _table;
    Clock::time_point _deadline;
    std::deque<Frame> _frames; // a deque, so deeper frames never move the shallower ones
    std::size_t _depth = 0;
    std::vector<Move> _moves;
    std::vector<State> _children;
    std::vector<Fingerprint> _prints;
};

} // namespace Cardora::Solver
