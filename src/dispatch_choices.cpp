#include "dispatch_choices.hpp"

namespace kelvra {

FollowMode follow_mode(bool follow, bool poll) {
    if (!follow) return FollowMode::OnePage;
    return poll ? FollowMode::Poll : FollowMode::Stream;
}

}  // namespace kelvra
