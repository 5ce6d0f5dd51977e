// SPDX-License-Identifier: GPL-3.0-or-later
// What the dialog tests share: a game context with a view and host that only record,
// a random source that returns a script, and 41 card pictures that tell each other apart.
#pragma once

#include <QColor>
#include <QPixmap>
#include <array>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameContext.h"
#include "engine/NullGameHost.h"
#include "engine/NullTableView.h"
#include "platform/PictureSets.h"

namespace trivo::test {

// Records the sounds asked for; everything else as the null host.
class RecordingHost final : public NullGameHost {
  public:
    std::vector<std::string> sounds;
    void PlaySoundFile(std::string_view file) override { sounds.emplace_back(file); }
};

// Returns the scripted values in turn; running out is a fault of the test.
class ScriptedRandom final : public RandomSource {
  public:
    std::deque<std::uint32_t> values;
    // Queues card codes 1..40 for draws of Below(40).
    void QueueCards(std::initializer_list<int> codes) {
        for (int code : codes) values.push_back(static_cast<std::uint32_t>(code - 1));
    }
    std::uint32_t Below(std::uint32_t bound) override {
        if (values.empty()) throw std::logic_error("random script ran out");
        const std::uint32_t value = values.front();
        values.pop_front();
        if (value >= bound) throw std::logic_error("scripted value out of range");
        return value;
    }
};

// Card code k is a picture of its own colour, so a test can tell which card a control shows.
struct TestPictures {
    std::array<QPixmap, kPicturesPerSet> pixmaps;
    CardPictureRefs refs{};
    TestPictures() {
        for (int code = 0; code < kPicturesPerSet; ++code) {
            pixmaps[code] = QPixmap(70, 130);
            pixmaps[code].fill(QColor::fromHsv(code * 8, 200, 120 + code * 3));
            refs[code] = &pixmaps[code];
        }
    }
    qint64 Key(int code) const { return pixmaps[code].cacheKey(); }
};

struct GameFixture {
    MatchState state;
    NullTableView view;
    RecordingHost host;
    ScriptedRandom random;
    GameContext ctx{state, view, host, random};
    TestPictures pictures;
};

}  // namespace trivo::test
