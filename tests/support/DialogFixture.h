// SPDX-License-Identifier: GPL-3.0-or-later
// What the dialog tests share: a game context on the null view, the recording host and a
// strict random script, and 41 card pictures that tell each other apart.
#pragma once

#include <QColor>
#include <QPixmap>
#include <array>

#include "engine/GameContext.h"
#include "engine/NullTableView.h"
#include "platform/PictureSets.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/ScriptedRandom.h"

namespace trivo::test {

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
    ScriptedRandom random{ScriptedRandom::Kind::Strict};
    GameContext ctx{state, view, host, random};
    TestPictures pictures;
};

}  // namespace trivo::test
