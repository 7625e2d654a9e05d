#pragma once
// The choices the dispatcher makes on its own, kept pure so they can be tested.

namespace kelvra {

// How `events` reads: one page, or following the event stream, or following by polling.
enum class FollowMode { OnePage, Stream, Poll };

FollowMode follow_mode(bool follow, bool poll);

}  // namespace kelvra
