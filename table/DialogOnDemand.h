// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog of the table window made the first time it is needed, and then kept for the rest
// of the run: the windows exist once each, but building the ones a player may never open
// does not hold up the table window's first paint. The dialog belongs to its Qt parent.
#pragma once

#include <functional>
#include <utility>

namespace trivo {

template <class Dialog>
class DialogOnDemand {
  public:
    using Maker = std::function<Dialog*()>;

    DialogOnDemand() = default;
    // A dialog made already (or none: null).
    DialogOnDemand(Dialog* made) : made_(made) {}  // NOLINT: a pointer stands for itself
    explicit DialogOnDemand(Maker make) : make_(std::move(make)) {}

    // The dialog, made now when this is the first call; null when there is none to make.
    Dialog* Get() {
        if (made_ == nullptr && make_) made_ = std::exchange(make_, nullptr)();
        return made_;
    }
    // The dialog if it has been made, without making it.
    Dialog* IfMade() const { return made_; }

  private:
    Maker make_;
    Dialog* made_ = nullptr;
};

}  // namespace trivo
