// A deadline that does not keep its owner: the connections close their
// sockets at one, and go as soon as their sockets are done, whether or not
// it has come.
#pragma once

#include <boost/asio/steady_timer.hpp>
#include <boost/system/error_code.hpp>
#include <memory>
#include <utility>

namespace gourd::web {

// Calls `expire(owner)` when `timer` expires, unless the wait is cancelled
// or the owner has gone; the wait holds the owner only weakly.
template <class Owner, class Expire>
void atExpiry(boost::asio::steady_timer& timer, std::weak_ptr<Owner> owner, Expire expire) {
  timer.async_wait([owner = std::move(owner), expire = std::move(expire)](boost::system::error_code ec) {
    if (auto self = owner.lock(); self && !ec) expire(*self);
  });
}

}  // namespace gourd::web
