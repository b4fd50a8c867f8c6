#pragma once

// Greedy best-first search: always expands the open position with the best score, so a good
// score leads to a win in few expansions, without the deep detours a depth-first search makes
// after one bad early choice. It keeps every position it opens (for the path back), so it is
// the fast first phase; the depth-first search, which keeps only fingerprints, is the one that
// proves losses. Exhausting the open positions is a proof as well.
//
// The rules interface is the one DepthFirstSearch documents. A rules class may also offer
//   void generateFocusedMoves(const State&, std::vector<Move>&) const;
// a narrower list of promising moves, which this search then uses instead; running dry proves
// nothing in that case. It may also offer shortcuts from a parent to its child, used when
// present: applyToNormal (a move on a position without automatic moves left), childFingerprint
// and childScore (the child's values from the parent's).

#include "solver/FingerprintSet.h"
#include "solver/MemoryBudget.h"
#include "solver/SearchOutcome.h"
#include "solver/SolverTypes.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <queue>
#include <type_traits>
#include <vector>

namespace Cardora::Solver {

template <class Rules>
class BestFirstSearch {
public:
    using State = typename Rules::State;
    using Move = typename Rules::Move;
    using Clock = std::chrono::steady_clock;

    // Stops with Undecided at `deadline`, after `maxPositions` opened positions, or when the
    // budget of `memoryBytes` is spent.
    BestFirstSearch(const Rules& rules, std::size_t memoryBytes, Clock::time_point deadline,
                    std::size_t maxPositions)
        : _rules(rules), _budget(memoryBytes), _table(_budget), _deadline(deadline),
          _maxPositions(maxPositions) {}

    ~BestFirstSearch() { _budget.release(_reserved); }
    BestFirstSearch(const BestFirstSearch&) = delete;
    BestFirstSearch& operator=(const BestFirstSearch&) = delete;

    SearchOutcome<Move> run(State start) {
        SearchOutcome<Move> outcome;
        outcome.verdict = search(start, outcome.path);
        outcome.states = _table.size();
        outcome.peakMemoryBytes = _budget.peak();
        return outcome;
    }

private:
    // Rules may derive a child's fingerprint and score from its parent's (childFingerprint,
    // childScore); the nodes then keep them.
    static constexpr bool kIncremental =
        requires(const Rules& rules, const State& state, const Fingerprint& print) {
        rules.childFingerprint(state, print, state);
        rules.childScore(state, 0, state);
    };
    struct NoPrint {
        NoPrint() = default;
        NoPrint(const Fingerprint&) {}
    };
    struct NoScore {
        NoScore() = default;
        NoScore(int) {}
    };
    struct Node {
        State state;
        [[no_unique_address]] std::conditional_t<kIncremental, Fingerprint, NoPrint> print;
        [[no_unique_address]] std::conditional_t<kIncremental, int, NoScore> score;
        std::uint32_t parent;
        Move via;
    };
    struct Open {
        int score;
        std::uint32_t node;
        // Lower score first; among equals the newest, which keeps the search diving.
        bool operator<(const Open& other) const {
            return score != other.score ? score > other.score : node < other.node;
        }
    };
    static constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;
    // Rules may offer a narrower move list for finding wins (generateFocusedMoves).
    static constexpr bool kFocused =
        requires(const Rules& rules, const State& state, std::vector<Move>& moves) {
        rules.generateFocusedMoves(state, moves);
    };

    // Rules may play a move faster on a position left without automatic moves (applyToNormal),
    // which every position of the search is.
    void applyTo(State& state, const Move& move) const {
        if constexpr (requires { _rules.applyToNormal(state, move); }) {
            _rules.applyToNormal(state, move);
        } else {
            _rules.apply(state, move);
        }
    }

    int scoreOf(std::uint32_t parent, const State& child) const {
        if constexpr (kIncremental) {
            return _rules.childScore(_nodes[parent].state, _nodes[parent].score, child);
        } else {
            return _rules.score(child);
        }
    }

    Fingerprint printOf(std::uint32_t parent, const State& child) const {
        if constexpr (kIncremental) {
            return _rules.childFingerprint(_nodes[parent].state, _nodes[parent].print, child);
        } else {
            return _rules.fingerprint(child);
        }
    }

    Verdict search(State& start, std::vector<Move>& path) {
        _rules.normalize(start);
        if (_rules.isWon(start)) {
            return Verdict::Won;
        }
        const Fingerprint startPrint = _rules.fingerprint(start);
        if (_table.insert(startPrint) != FingerprintSet::Insert::Added ||
            !addNode(start, startPrint, kNoParent, Move{}, _rules.score(start))) {
            return Verdict::Undecided;
        }
        std::uint32_t sinceClockCheck = 0;
        while (!_open.empty()) {
            const std::uint32_t parent = _open.top().node;
            _open.pop();
            if (++sinceClockCheck >= 64) {
                sinceClockCheck = 0;
                if (Clock::now() >= _deadline) {
                    return Verdict::Undecided;
                }
            }
            _moves.clear();
            if constexpr (kFocused) {
                _rules.generateFocusedMoves(_nodes[parent].state, _moves);
            } else {
                _rules.generateMoves(_nodes[parent].state, _moves);
            }
            _children.resize(_moves.size());
            _prints.resize(_moves.size());
            for (std::size_t i = 0; i < _moves.size(); ++i) {
                State& child = _children[i];
                child = _nodes[parent].state;
                applyTo(child, _moves[i]);
                if (_rules.isWon(child)) {
                    tracePath(parent, _moves[i], path);
                    return Verdict::Won;
                }
                _prints[i] = printOf(parent, child);
                _table.prefetch(_prints[i]);
            }
            for (std::size_t i = 0; i < _moves.size(); ++i) {
                const FingerprintSet::Insert inserted = _table.insert(_prints[i]);
                if (inserted == FingerprintSet::Insert::OutOfMemory) {
                    return Verdict::Undecided;
                }
                if (inserted == FingerprintSet::Insert::Added &&
                    !addNode(_children[i], _prints[i], parent, _moves[i],
                             scoreOf(parent, _children[i]))) {
                    return Verdict::Undecided;
                }
            }
        }
        // With only the focused moves, running dry proves nothing.
        return kFocused ? Verdict::Undecided : Verdict::Lost;
    }

    bool addNode(const State& state, const Fingerprint& print, std::uint32_t parent,
                 const Move& via, int score) {
        if (_nodes.size() >= _maxPositions) {
            return false;
        }
        if (_nodes.size() == _nodes.capacity()) {
            const std::size_t capacity = std::max<std::size_t>(1024, _nodes.capacity() * 2);
            // The node array and the open list together, the list at most as long as the array;
            // while they move to their larger blocks the old ones are still held.
            const std::size_t bytes = capacity * (sizeof(Node) + sizeof(Open));
            if (!_budget.reserve(bytes)) {
                return false;
            }
            _nodes.reserve(capacity);
            _open.reserve(capacity);
            _budget.release(_reserved);
            _reserved = bytes;
        }
        _nodes.push_back({state, print, score, parent, via});
        _open.push({score, static_cast<std::uint32_t>(_nodes.size() - 1)});
        return true;
    }

    void tracePath(std::uint32_t node, const Move& last, std::vector<Move>& path) const {
        path.clear();
        path.push_back(last);
        for (; _nodes[node].parent != kNoParent; node = _nodes[node].parent) {
            path.push_back(_nodes[node].via);
        }
        std::reverse(path.begin(), path.end());
    }

    // A priority queue over a vector whose capacity is reserved with the nodes.
    struct OpenQueue : std::priority_queue<Open> {
        void reserve(std::size_t n) { this->c.reserve(n); }
    };

    const Rules& _rules;
    MemoryBudget _budget;
    FingerprintSet _table;
    Clock::time_point _deadline;
    std::size_t _maxPositions;
    std::size_t _reserved = 0;
    std::vector<Node> _nodes;
    OpenQueue _open;
    std::vector<Move> _moves;
    std::vector<State> _children;
    std::vector<Fingerprint> _prints;
};

} // namespace Cardora::Solver
