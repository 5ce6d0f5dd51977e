// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the options reader over arbitrary bytes. Aborts when a value read, once
// brought into its set, lies outside it, or when the written form does not read back alike.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/OptionsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trivo;
    StoredOptions o;
    const OptionsReadResult r =
        ReadOptions(std::string_view(reinterpret_cast<const char*>(data), size), o);
    if (r.valuesRead < 0 || r.valuesRead > 8) std::abort();
    if (r.status == OptionsReadStatus::Ok && r.valuesRead != 8) std::abort();
    NormaliseOptions(o);
    const bool inSets =
        o.DeckStyle >= 0 && o.DeckStyle <= 2 && o.BackgroundColour >= 0 &&
        o.BackgroundColour <= kMaxColour && o.TableColour >= 0 && o.TableColour <= kMaxColour &&
        (o.PointsToWin == 11 || o.PointsToWin == 16 || o.PointsToWin == 21) &&
        (o.Language == 1 || o.Language == 2) && (o.SoundFlag == 0 || o.SoundFlag == 1);
    if (!inSets) std::abort();
    StoredOptions again;
    if (ReadOptions(WriteOptions(o), again).status != OptionsReadStatus::Ok || !(again == o))
        std::abort();
    return 0;
}
