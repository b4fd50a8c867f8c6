#pragma once

// Counts the frames a renderer draws and drops the sprite textures that none of them used for
// a while: a picture of a scene that has gone (the logo), a level of a card for a window size
// left behind, a picture loaded but never shown. Only textures that can be made again from
// their files are dropped; the next draw that wants one makes it again.

#include <cstdint>
#include <deque>
#include <vector>

namespace Cardora::App {

class DrawnTextures {
public:
    // Something holding textures it can make again.
    class Member {
    public:
        virtual ~Member() = default;
        // Drops every texture last drawn at or before frame `staleUpTo`, and any pixels kept
        // for textures not made yet since then. Answers whether anything went.
        virtual bool dropUnused(std::uint64_t staleUpTo) = 0;
    };

    // A texture goes once it was left out of the last kKeepFrames frames drawn and has not
    // been drawn for kKeepMilliseconds. A window that rests keeps what its last frame drew.
    static constexpr std::uint64_t kKeepFrames = 30;
    static constexpr std::uint64_t kKeepMilliseconds = 2000;

    // The frame being drawn; 0 is never.
    std::uint64_t frame() const { return _frame; }
    void add(Member* member) { _members.push_back(member); }
    void remove(Member* member);
    std::size_t members() const { return _members.size(); }

    // Ends a drawn frame, at `nowMilliseconds` of any steady clock (SDL_GetTicks64).
    void endFrame(std::uint64_t nowMilliseconds);
    // Drops what went unused, at most twice a second; also for frames not drawn, so a table
    // that came to rest still lets go of the scene before it. Answers whether anything went.
    bool sweep(std::uint64_t nowMilliseconds);

private:
    struct Drawn {
        std::uint64_t frame;
        std::uint64_t milliseconds;
    };
    std::vector<Member*> _members;
    std::uint64_t _frame = 1;
    std::deque<Drawn> _recent; // the frames drawn lately, oldest first
    std::uint64_t _swept = 0;  // the staleUpTo of the last sweep
    std::uint64_t _lastSweep = 0;
};

// Gives the pages of freed memory back to the system, after large pictures were let go.
void returnFreedMemory();
// Has every large block of memory (a picture's pixels) mapped on its own, so freeing it gives
// it back at once; once per process, before pictures are read.
void keepLargeBlocksApart();

} // namespace Cardora::App
